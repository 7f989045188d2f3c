#pragma once
#include <array>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "state/SaveData.h"

namespace pz {

// The one list of what the save file holds, in file order. Reading, writing
// and the digest snapshot all walk these tables, so a new saved member is one
// line here.
template <class Record>
using SaveField = std::variant<bool Record::*, int Record::*, std::string Record::*,
                               std::vector<PlayerProps> Record::*, std::vector<PizzaProps> Record::*>;

template <class Record>
struct SaveMember {
    std::string_view key;
    SaveField<Record> field;
    // Left out of the digest: the snapshot writes the default value instead.
    bool inDigest = true;
};

inline constexpr std::array<SaveMember<PlayerProps>, 5> kPlayerMembers{{
    {"playerName", &PlayerProps::playerName},
    {"playerHealth", &PlayerProps::playerHealth},
    {"playerDamage", &PlayerProps::playerDamage},
    {"playerRange", &PlayerProps::playerRange},
    {"isLocked", &PlayerProps::isLocked},
}};

inline constexpr std::array<SaveMember<PizzaProps>, 1> kPizzaMembers{{
    {"isLocked", &PizzaProps::isLocked},
}};

inline constexpr std::array<SaveMember<SaveData>, 14> kSaveMembers{{
    {"RemoveAds", &SaveData::RemoveAds},
    {"LevelsUnlocked", &SaveData::LevelsUnlocked},
    {"EventsUnlocked", &SaveData::EventsUnlocked},
    {"SelectedAvatar", &SaveData::SelectedAvatar, false},
    {"ProfileName", &SaveData::ProfileName, false},
    {"ProfileCreated", &SaveData::ProfileCreated, false},
    {"isSound", &SaveData::isSound},
    {"isMusic", &SaveData::isMusic},
    {"isVibration", &SaveData::isVibration},
    {"isRightControls", &SaveData::isRightControls},
    {"Coins", &SaveData::Coins},
    {"Players", &SaveData::Players},
    {"pizzaProps", &SaveData::pizzaProps},
    {"hashOfSaveData", &SaveData::hashOfSaveData, false},
}};

// The member table of a record kind.
template <class Element>
constexpr auto& MembersOf() {
    if constexpr (std::is_same_v<Element, SaveData>) return kSaveMembers;
    else if constexpr (std::is_same_v<Element, PlayerProps>) return kPlayerMembers;
    else return kPizzaMembers;
}

}  // namespace pz
