#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pz {

// The on/off indicators of the frame menu's four settings; each is shown or
// hidden to display one state of one setting.
struct Settings_Props {
    Ref<GameObject> soundOn, soundOff;
    Ref<GameObject> musicOn, musicOff;
    Ref<GameObject> vibrationOn, vibrationOff;
    Ref<GameObject> leftControlOn, leftControlOff;
    Ref<GameObject> rightControlOn, rightControlOff;
};

}  // namespace pz
