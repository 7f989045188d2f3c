/*
 * Converts between canvas pixels and scene units around the camera's position, finds the main
 * camera, and keeps the sleep timeout on the engine.
 */
#include "platform/scene/Camera.h"

#include "platform/core/Engine.h"

namespace pz {

Camera* Camera::main() {
    for (auto* c : Engine::Current().FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject().tag == "MainCamera") return c;
    return nullptr;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    // Scene units per pixel: at size 180 the 360 visible units over 720 pixels give 0.5, so pixel
    // (840, 360) lands 100 units right of the camera.
    float k = orthographicSize * 2 / float(Screen::height);
    Vector3 p = gameObject().position();
    return {p.x + (s.x - Screen::width * 0.5f) * k, p.y + (s.y - Screen::height * 0.5f) * k, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    float k = float(Screen::height) / (orthographicSize * 2);
    Vector3 p = gameObject().position();
    return {(w.x - p.x) * k + Screen::width * 0.5f, (w.y - p.y) * k + Screen::height * 0.5f, w.z};
}

void Screen::SetSleepTimeout(int value) {
    Engine& e = Engine::Current();
    e.sleepTimeout_ = value;
    e.system().SetScreenSleep(value == NeverSleep);
}
int Screen::sleepTimeout() { return Engine::Current().sleepTimeout_; }

}  // namespace pz
