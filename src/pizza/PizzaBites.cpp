/*
 * Turns a tap on the served pizza into a bite. OnMouseDown converts the pointer to a scene point,
 * and BiteAt checks it, places a mark and reports to the toppings station. used_ is both the
 * number of bites and the index of the next mark.
 */
#include "pizza/PizzaBites.h"

#include <cmath>

#include "pizza/StationLink.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Input.h"

namespace pz {

void PizzaBites::Start() { HideMarks(); }

void PizzaBites::HideMarks() {
    for (auto& m : marks)
        if (SpriteMask* mark = m.get()) mark->SetEnabled(false);
}

void PizzaBites::OnMouseDown() {
    Camera* cam = Camera::main();
    if (!cam) return;
    BiteAt(cam->ScreenToWorldPoint(Input::mousePosition()));
}

void PizzaBites::Clear() {
    HideMarks();
    used_ = 0;
    if (auto* area = GetComponent<Collider2D>()) area->SetEnabled(true);
}

bool PizzaBites::BiteAt(Vector3 world) {
    if (used_ >= int(marks.size())) return false;
    Vector3 middle = gameObject().position();
    float dx = world.x - middle.x, dy = world.y - middle.y;
    // Only x and y count. With a radius of 200, a tap 120 right and 170 up is about 208 away and
    // misses.
    if (std::sqrt(dx * dx + dy * dy) > radius) return false;
    if (SpriteMask* mark = marks[size_t(used_)].get()) {
        mark->gameObject().SetPosition({world.x, world.y, middle.z});
        mark->SetEnabled(true);
    }
    used_++;
    if (used_ >= int(marks.size()))
        if (auto* area = GetComponent<Collider2D>()) area->SetEnabled(false);
    StationLink::Call(StationKind::MeetLayers);
    return true;
}

}  // namespace pz
