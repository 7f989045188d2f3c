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

    // Stored numbers are kept as the file has them, so a later save writes
    // them back unchanged; code that uses one as an index or a count reads it
    // through these, which never leave the range the caller has.
    //
    // The avatar to show among `avatarCount`: the stored one when it is one of
    // them, else the first (0). -1 when there are none.
    int SelectedAvatarIndex(int avatarCount) const;
    // How many of `levelCount` levels are open: the stored count, but never
    // fewer than the first level nor more than there are. 0 when there are none.
    int UnlockedLevelCount(int levelCount) const;
    // How many of `eventCount` special levels are open: the stored count
    // within 0..eventCount.
    int UnlockedEventCount(int eventCount) const;
};

}  // namespace pz
