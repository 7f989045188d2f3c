#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pz {

// Keeps one background-music object alive across scene changes. Put it on
// the music object before the AudioSource, so that a copy that removes itself
// is gone before its music could start.
class BgSoundController : public Component {
public:
    // The registered keeper; reads as none once its object is freed.
    static Ref<BgSoundController> instance;

    void Awake() override;
};

}  // namespace pz
