#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace pz {

class Button;
class Collider2D;
class GameObject;
class InputField;
class Scene;

// Pointer, key and text events of a frame, queued by the front end or a
// script before the frame and routed in it: a press goes to the UI element
// under the pointer first (a button to click, a field to focus), else to the
// topmost 2D collider, whose object then gets down, drag and up. One pointer:
// a second press while held, or a release while not, is ignored.
class InputRouter {
public:
    void QueuePointer(PointerEvent e) { pointerQueue_.push_back(e); }
    void QueueKeyUp(const std::string& key) { keysUpQueue_.insert(key); }
    void QueueText(const std::string& utf8) { textQueue_ += utf8; }
    void QueueBackspace() { backspaces_++; }
    // What the coming frame will read, whoever queued it (a recording notes it just before the frame).
    const std::vector<PointerEvent>& queuedPointer() const { return pointerQueue_; }
    const std::set<std::string>& queuedKeysUp() const { return keysUpQueue_; }
    int queuedBackspaces() const { return backspaces_; }
    const std::string& queuedText() const { return textQueue_; }

    // Step 3 of the frame: the queued events, in order, over `scenes`.
    void Route(const std::vector<Scene*>& scenes);
    // A scene change lets go of the pressed button, focused field and pressed
    // object (no click, no end of editing).
    void ForgetTargets();

    // What the Input facade reads.
    Vector2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool pointerPressedThisFrame() const { return pressedThisFrame_; }
    bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
    bool keyUpThisFrame(const std::string& key) const { return keysUp_.count(key) != 0; }

private:
    void Press(const std::vector<Scene*>& scenes, Vector2 screen);
    void Release(const std::vector<Scene*>& scenes, Vector2 screen);
    void PressCollider(Collider2D& c);
    void Type();

    std::vector<PointerEvent> pointerQueue_;
    std::set<std::string> keysUpQueue_, keysUp_;
    std::string textQueue_;
    int backspaces_ = 0;
    Vector2 pointer_;
    bool held_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
    Ref<Button> pressedButton_;
    Ref<InputField> focusedField_;
    Ref<GameObject> mouseTarget_;  // collider object pressed
};

}  // namespace pz
