#include "frame/ScrollerManager.h"

#include "platform/core/GameObject.h"

namespace pz {

void ScrollerManager::Start() { initialPosition = gameObject().position(); }

void ScrollerManager::OnEnable() {
    // The first showing comes before the start, with nothing recorded yet.
    if (!(initialPosition == Vector3::zero())) gameObject().SetPosition(initialPosition);
}

}  // namespace pz
