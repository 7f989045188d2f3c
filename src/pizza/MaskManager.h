#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Rendering.h"

namespace pz {

// One bite area of the served pizza: a press shows the bite mark, switches
// the area off so it cannot be bitten twice, and reports one bite to the
// toppings station.
class MaskManager : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnMouseDown() override;

    bool bitten() const { return spriteMask && spriteMask->enabled(); }

private:
    Ref<SpriteMask> spriteMask;
    Ref<Collider2D> m_Collider;
};

}  // namespace pz
