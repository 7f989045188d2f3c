#pragma once
#include <string>
#include <vector>

#include "state/PizzaProps.h"
#include "state/PlayerProps.h"

namespace pz {

// Everything the game keeps between runs. One instance per process
// (Instance()); Vorn_SaveLoad writes it whole to the save file and reads the
// file back over it. Members are in file order; state/SaveMembers.h lists
// what is saved.
class SaveData {
public:
    static SaveData& Instance();

    SaveData();

    bool RemoveAds = false;
    int LevelsUnlocked = 1;
    int EventsUnlocked = 0;
    int SelectedAvatar = 0;
    std::string ProfileName;
    bool ProfileCreated = false;
    bool isSound = true, isMusic = true, isVibration = true, isRightControls = true;
    int Coins = 0;
    std::vector<PlayerProps> Players;
    std::vector<PizzaProps> pizzaProps;
    std::string hashOfSaveData;

    // Puts the process-wide instance back to its defaults.
    static void ResetForTests();

};

}  // namespace pz
