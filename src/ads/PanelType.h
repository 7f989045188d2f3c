#pragma once

namespace pz {

// What an unlock-offer panel offers.
enum class PanelType : int {
    removeAds = 0,
    unlockPlayers = 1,
    unlockLevels = 2,
    unlockEverything = 3,
    firstCoinPack = 4,
    secondCoinPack = 5,
    thirdCoinPack = 6,
};

}  // namespace pz
