#pragma once
#include <string>

namespace pz {
class GameObject;

// Creates the "AdsManager" object (a root of the scene being built) with a
// MyAdsManager configured from <assetsDir>/ads/ads.json, section "manager".
// Place it in the first scene; a copy in a later scene removes itself.
GameObject* CreateAdsManagerObject(const std::string& assetsDir);

}  // namespace pz
