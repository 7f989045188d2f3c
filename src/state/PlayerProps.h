#pragma once
#include <string>

namespace pz {

// One selectable player character as kept in the save file.
struct PlayerProps {
    std::string playerName;
    int playerHealth = 0;  // 0..100 by convention
    int playerDamage = 0;
    int playerRange = 0;
    bool isLocked = true;

    bool operator==(const PlayerProps&) const = default;
};

}  // namespace pz
