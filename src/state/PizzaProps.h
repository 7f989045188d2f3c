#pragma once

namespace pz {

// One pizza kind as kept in the save file.
struct PizzaProps {
    bool isLocked = true;

    bool operator==(const PizzaProps&) const = default;
};

}  // namespace pz
