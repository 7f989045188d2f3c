#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pz {

// Puts a scrolled panel back at its first place whenever it is shown again.
class ScrollerManager : public Component {
public:
    void Start() override;
    void OnEnable() override;

    Vector3 recordedPosition() const { return initialPosition; }

private:
    Vector3 initialPosition;  // world position; zero until the component starts
};

}  // namespace pz
