#include "frame/DoneNotice.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace pz {

void DoneNotice::Update() {
    shown_ += Time::unscaledDeltaTime();
    if (shown_ >= showSeconds) Destroy(&gameObject());
}

}  // namespace pz
