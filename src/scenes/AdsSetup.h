#pragma once
#include <string>

#include "platform/Json.h"

namespace pz {
class GameObject;
class MyAdsManager;

// Creates the "AdsManager" object (a root of the scene being built) with a
// MyAdsManager configured from <assetsDir>/ads/ads.json, section "manager", and
// its six AdMob hooks wired to their handlers. Place it in the first scene; a
// copy in a later scene removes itself.
GameObject* CreateAdsManagerObject(const std::string& assetsDir);

// The pieces of it: settings from a "manager" section (absent keys keep the
// defaults; a value of the wrong kind is one log line), and the hook wiring.
void ConfigureAdsManager(MyAdsManager& manager, const Json& managerSection);
void WireAdMobHooks(MyAdsManager& manager);

}  // namespace pz
