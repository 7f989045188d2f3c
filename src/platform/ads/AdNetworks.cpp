/*
 * Holds the process-wide pointers to the installed ad networks and the full-screen flag. Nothing
 * here owns the networks, so their owner must call Clear before freeing them.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/core/ProcessState.h"

namespace pz {

namespace {
admob::IMobileAds* gAdMob = nullptr;
max::IMaxSdk* gMax = nullptr;
bool gFullScreen = false;
// A fresh process has no network until the app installs one.
const ProcessState::Joined noNetworks{[] { AdNetworks::Clear(); }};
}  // namespace

void AdNetworks::Install(admob::IMobileAds* admob, max::IMaxSdk* max) {
    gAdMob = admob;
    gMax = max;
    // A new set of networks starts with no ad on screen.
    gFullScreen = false;
}

void AdNetworks::Clear() { Install(nullptr, nullptr); }
admob::IMobileAds* AdNetworks::AdMob() { return gAdMob; }
max::IMaxSdk* AdNetworks::Max() { return gMax; }
bool AdNetworks::FullScreenAdShowing() { return gFullScreen; }
void AdNetworks::SetFullScreenAdShowing(bool showing) { gFullScreen = showing; }

}  // namespace pz
