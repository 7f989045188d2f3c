#include "state/SaveData.h"

namespace pz {

namespace {
SaveData& Storage() {
    static SaveData instance;
    return instance;
}
}  // namespace

SaveData& SaveData::Instance() { return Storage(); }

SaveData::SaveData() = default;

SaveData::SaveData(bool ads, int levelsUnlocked, int eventsUnlocked, int coins, bool soundOn, bool musicOn,
                   bool vibrationOn, bool rightControls, std::vector<PlayerProps>& _players,
                   std::vector<PizzaProps>& _pizzaProps)
    : SaveData() {
    LevelsUnlocked = levelsUnlocked;
    EventsUnlocked = eventsUnlocked;
    RemoveAds = ads;
    Coins = coins;
    isSound = soundOn;
    isMusic = musicOn;
    isVibration = vibrationOn;
    isRightControls = rightControls;
    borrowedPlayers_ = &_players;
    borrowedPizzas_ = &_pizzaProps;
}

void SaveData::ResetForTests() { Storage() = SaveData(); }

}  // namespace pz
