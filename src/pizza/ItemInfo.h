#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// One pizza kind's button on the selection and how the kind unlocks. The
// scene gives the locks of a new save; after that the save decides.
class ItemInfo : public Component {
public:
    Ref<Button> itemBtn;       // optional
    Ref<GameObject> videoBtn;  // optional: badge of a kind unlocked by video
    Ref<GameObject> lockIcon;  // optional
    Ref<GameObject> coinSlot;  // optional: price badge
    Ref<Text> unlockCoins;     // optional: price text in the badge
    bool isLocked = false;
    bool videoUnlock = false;
    bool coinsUnlock = false;
    int32_t requiredCoins = 0;
};

}  // namespace pz
