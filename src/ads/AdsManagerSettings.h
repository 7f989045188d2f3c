#pragma once
#include "platform/data/Json.h"

namespace pz {
class MyAdsManager;

// The manager's settings from the "manager" section of the ad settings file
// (see platform/ads/AdsConfig.h): absent keys keep what the manager has; a
// value of the wrong kind or an unknown name is one log line naming the key.
void ConfigureAdsManager(MyAdsManager& manager, const Json& managerSection);

}  // namespace pz
