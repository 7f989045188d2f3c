/*
 * Reads the pointer and key state the current Engine holds for this frame and keeps none of its
 * own. Only button 0 is known; other numbers read as false.
 */
#include "platform/scene/Input.h"

#include "platform/core/Engine.h"

namespace pz {

Vector3 Input::mousePosition() {
    Vector2 p = Engine::Current().pointerPosition();
    return {p.x, p.y, 0};
}
bool Input::GetMouseButtonDown(int b) { return b == 0 && Engine::Current().pointerPressedThisFrame(); }
bool Input::GetMouseButton(int b) { return b == 0 && Engine::Current().pointerHeld(); }
bool Input::GetMouseButtonUp(int b) { return b == 0 && Engine::Current().pointerReleasedThisFrame(); }
bool Input::GetKeyUp(const std::string& key) { return Engine::Current().keyUpThisFrame(key); }

}  // namespace pz
