#pragma once
#include "platform/ads/AdMob.h"
#include "platform/ads/AppLovinMax.h"

namespace pz {

// Where components find the ad networks. The app installs the networks it
// ships (the test networks here); tests install fakes. Game thread only.
class AdNetworks {
public:
    static void Install(admob::IMobileAds* admob, max::IMaxSdk* max);
    // Forgets both networks (not the objects: their owner frees them).
    static void Clear();
    static admob::IMobileAds* AdMob();
    static max::IMaxSdk* Max();

    // A network sets this while one of its full-screen ads covers the game.
    // Taps on the screen go to the ad; a component that polls Input for the
    // pointer should ignore it while this is true.
    static bool FullScreenAdShowing();
    static void SetFullScreenAdShowing(bool showing);
};

}  // namespace pz
