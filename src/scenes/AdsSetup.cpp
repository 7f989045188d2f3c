/*
 * Loads the ads configuration for an assets folder, then creates an object with a MyAdsManager and
 * applies the "manager" section before handing it back.
 */
#include "scenes/AdsSetup.h"

#include "ads/AdsManagerSettings.h"
#include "ads/MyAdsManager.h"
#include "platform/ads/AdsConfig.h"
#include "platform/core/GameObject.h"

namespace pz {

GameObject* CreateAdsManagerObject(const std::string& assetsDir) {
    const Json& config = AdsConfig::Load(AdsConfig::PathIn(assetsDir));
    auto* go = GameObject::Create("AdsManager");
    auto* manager = go->AddComponent<MyAdsManager>();
    ConfigureAdsManager(*manager, AdsConfig::Section(config, "manager"));
    return go;
}

}  // namespace pz
