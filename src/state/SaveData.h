#pragma once
#include <string>
#include <vector>

#include "state/PizzaProps.h"
#include "state/PlayerProps.h"

namespace pz {

// Everything the game keeps between runs. One instance per process
// (Instance()); Vorn_SaveLoad writes it whole to the save file and reads the
// file back over it. Members are in file order.
class SaveData {
public:
    static SaveData& Instance();

    SaveData();
    // Snapshot for the digest. It borrows the two lists instead of copying
    // them: players()/pizzas() and the serialiser read the caller's lists, so
    // the snapshot must not outlive them. Profile members and the digest keep
    // their defaults.
    SaveData(bool ads, int levelsUnlocked, int eventsUnlocked, int coins, bool soundOn, bool musicOn,
             bool vibrationOn, bool rightControls, std::vector<PlayerProps>& _players,
             std::vector<PizzaProps>& _pizzaProps);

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

    // The lists this record stands for: the borrowed ones of a snapshot, else
    // its own members.
    std::vector<PlayerProps>& players() { return borrowedPlayers_ ? *borrowedPlayers_ : Players; }
    const std::vector<PlayerProps>& players() const { return borrowedPlayers_ ? *borrowedPlayers_ : Players; }
    std::vector<PizzaProps>& pizzas() { return borrowedPizzas_ ? *borrowedPizzas_ : pizzaProps; }
    const std::vector<PizzaProps>& pizzas() const { return borrowedPizzas_ ? *borrowedPizzas_ : pizzaProps; }
    bool borrowsLists() const { return borrowedPlayers_ != nullptr; }

    // Puts the process-wide instance back to its defaults.
    static void ResetForTests();

private:
    std::vector<PlayerProps>* borrowedPlayers_ = nullptr;
    std::vector<PizzaProps>* borrowedPizzas_ = nullptr;
};

}  // namespace pz
