/*
 * Adds up unscaled frame time and destroys its own object once showSeconds is reached.
 */
#include "frame/DoneNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace pz {

void DoneNotice::Update() {
    shown_ += Time::unscaledDeltaTime();
    if (shown_ >= showSeconds) Destroy(&gameObject());
}

}  // namespace pz
