#pragma once
#include "platform/core/Math.h"
#include "platform/ads/AdMob.h"

namespace pz {

// The banner's rectangle on the canvas (origin in the middle, y up) at its
// configured position: the 728 x 90 banner of a tablet, the largest the
// networks put there. No control, drop zone, hint or caption of any scene may
// reach into it, so a tap meant for the game never lands on the ad.
inline constexpr Vector2 kBannerSize{728, 90};

inline Rect BannerArea(admob::AdPosition position) {
    using P = admob::AdPosition;
    float x = 0, y = 0;
    const float right = 640 - kBannerSize.x / 2, top = 360 - kBannerSize.y / 2;
    switch (position) {
        case P::Top: y = top; break;
        case P::Bottom: y = -top; break;
        case P::TopLeft: x = -right; y = top; break;
        case P::TopRight: x = right; y = top; break;
        case P::BottomLeft: x = -right; y = -top; break;
        case P::BottomRight: x = right; y = -top; break;
        case P::Center: break;
    }
    return {{x, y}, kBannerSize};
}

}  // namespace pz
