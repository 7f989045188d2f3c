#pragma once
#include "platform/core/Component.h"
#include "platform/ads/AdMob.h"

namespace pz {

// Where a scene wants the banner ad: a scene whose layout leaves another
// edge free puts one of these in it, and the ad manager moves the banner
// there while the scene is on. Without one the configured position holds.
// Whatever the position, the scene keeps the banner's rectangle free
// (platform/ads/BannerArea.h).
class BannerSlot : public Component {
public:
    admob::AdPosition position = admob::AdPosition::Bottom;
};

}  // namespace pz
