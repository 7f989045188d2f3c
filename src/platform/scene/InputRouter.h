#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Input.h"

namespace pz {

class Button;
class Collider2D;
class DragHandler;
class GameObject;
class InputField;
class Scene;

// Pointer, key and text events of a frame, queued by the front end or a
// script before the frame and routed in it: a press goes to the UI element
// under the pointer first (a button to click, a field to focus), else to the
// topmost 2D collider, whose object then gets down, drag and up. A press on
// a button or a plain graphic under a DragHandler (a scrolled list) becomes
// that handler's drag once the pointer has moved far enough, and the button
// is let go without a click. The wheel goes to the handler under the
// pointer. One pointer: a second press while held, or a release while not,
// is ignored.
class InputRouter {
public:
    void QueuePointer(PointerEvent e) { pointerQueue_.push_back(e); }
    void QueueKeyUp(const std::string& key) { keysUpQueue_.insert(key); }
    void QueueText(const std::string& utf8) { textQueue_ += utf8; }
    void QueueBackspace() { backspaces_++; }
    // Wheel notches (y up turns away from the player); a frame's add up.
    void QueueWheel(Vector2 notches) { wheelQueue_ = wheelQueue_ + notches; }
    // What the coming frame will read, whoever queued it (a recording notes it just before the frame).
    const std::vector<PointerEvent>& queuedPointer() const { return pointerQueue_; }
    const std::set<std::string>& queuedKeysUp() const { return keysUpQueue_; }
    int queuedBackspaces() const { return backspaces_; }
    const std::string& queuedText() const { return textQueue_; }
    Vector2 queuedWheel() const { return wheelQueue_; }

    // Step 3 of the frame: the queued events, in order, over `scenes`.
    void Route(const std::vector<Scene*>& scenes);
    // A scene change lets go of the pressed button, focused field, pressed
    // object and drag (no click, no end of editing).
    void ForgetTargets();

    // What the Input facade reads.
    Vector2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return held_; }
    bool pointerPressedThisFrame() const { return pressedThisFrame_; }
    bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
    bool keyUpThisFrame(const std::string& key) const { return keysUp_.count(key) != 0; }
    // The field typed text goes to, if any (a phone's page shows its keyboard then).
    const InputField* focusedField() const;

private:
    void Press(const std::vector<Scene*>& scenes, Vector2 screen);
    void Release(const std::vector<Scene*>& scenes, Vector2 screen);
    void PressCollider(Collider2D& c);
    void MoveHeld(Vector2 screen);
    void Wheel(const std::vector<Scene*>& scenes);
    void Type();

    std::vector<PointerEvent> pointerQueue_;
    std::set<std::string> keysUpQueue_, keysUp_;
    std::string textQueue_;
    int backspaces_ = 0;
    Vector2 wheelQueue_;
    Vector2 pointer_;
    bool held_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
    Ref<Button> pressedButton_;
    Ref<InputField> focusedField_;
    Ref<GameObject> mouseTarget_;  // collider object pressed
    Ref<DragHandler> dragHandler_;  // may take the press over as a drag
    Vector2 pressedAt_;
    bool dragging_ = false;
};

}  // namespace pz
