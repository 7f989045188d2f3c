#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Rendering.h"

namespace pz {

// The served pizza's one bite area: a tap anywhere on the pizza takes a bite
// there. Each bite moves the next unused mark to the tapped point and shows
// it, and reports one bite to the toppings station; when the marks are used
// up the area stops taking taps.
class PizzaBites : public Component {
public:
    std::vector<Ref<SpriteMask>> marks;  // one per bite, hidden until used
    float radius = 200;  // taps farther than this from the middle miss the pizza (the plate's rim)

    void Start() override;
    void OnMouseDown() override;

    // One bite at `world` (a point in the scene); false when it misses the
    // pizza or every mark is used.
    bool BiteAt(Vector3 world);
    int bitesTaken() const { return used_; }
    // Every bite undone: the marks hidden, the area taking taps again.
    void Clear();

private:
    void HideMarks();

    int used_ = 0;
};

}  // namespace pz
