#include "platform/scene/InputRouter.h"

#include "platform/scene/DragHandler.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/PointerTargets.h"
#include "platform/scene/UI.h"

namespace pz {

namespace {
// The nearest handler that is on, on the object or above it.
DragHandler* DragHandlerAbove(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent())
        for (auto* h : g->GetComponents<DragHandler>())
            if (h->isActiveAndEnabled()) return h;
    return nullptr;
}
}  // namespace

// A button or field kept alive through the change must not stay drawn as
// pressed or focused once nothing routes to it.
const InputField* InputRouter::focusedField() const { return focusedField_.get(); }

void InputRouter::ForgetTargets() {
    if (Button* b = pressedButton_.get()) b->pressed_ = false;
    if (InputField* f = focusedField_.get()) f->focused_ = false;
    pressedButton_ = nullptr;
    focusedField_ = nullptr;
    mouseTarget_ = nullptr;
    dragHandler_ = nullptr;
    dragging_ = false;
}

void InputRouter::Route(const std::vector<Scene*>& scenes) {
    pressedThisFrame_ = releasedThisFrame_ = false;
    keysUp_ = std::move(keysUpQueue_);
    keysUpQueue_.clear();
    auto events = std::move(pointerQueue_);
    pointerQueue_.clear();
    for (const auto& ev : events) {
        pointer_ = ev.screen;
        if (ev.kind == PointerEvent::Kind::Press) Press(scenes, ev.screen);
        else if (ev.kind == PointerEvent::Kind::Move) MoveHeld(ev.screen);
        else if (ev.kind == PointerEvent::Kind::Release) Release(scenes, ev.screen);
    }
    Wheel(scenes);
    if (held_)
        if (GameObject* t = mouseTarget_.get())
            for (auto* comp : t->GetComponents<Component>())
                if (comp->isActiveAndEnabled()) comp->OnMouseDrag();
    Type();
}

void InputRouter::Press(const std::vector<Scene*>& scenes, Vector2 screen) {
    if (held_) return;
    held_ = true;
    pressedThisFrame_ = true;
    if (focusedField_) {
        focusedField_->focused_ = false;
        if (focusedField_->onEndEdit) focusedField_->onEndEdit(focusedField_->text);
        focusedField_ = nullptr;
    }
    dragHandler_ = nullptr;
    dragging_ = false;
    pressedAt_ = screen;
    if (Graphic* g = GraphicAt(scenes, screen)) {
        GameObject& go = g->gameObject();
        if (auto* b = go.GetComponentInParent<Button>(); b && b->interactable && b->isActiveAndEnabled()) {
            b->pressed_ = true;
            pressedButton_ = b;
        } else if (auto* f = go.GetComponentInParent<InputField>(); f && f->interactable) {
            f->focused_ = true;
            focusedField_ = f;
        } else if (auto* c = go.GetComponent<Collider2D>(); c && c->enabled()) {
            PressCollider(*c);  // an interface item that is dragged like a scene item
            return;             // and so never scrolls its list
        }
        dragHandler_ = DragHandlerAbove(go);
        if (DragHandler* h = dragHandler_.get()) h->OnPress(screen);
        return;  // the interface caught it
    }
    if (Collider2D* c = ColliderAt(scenes, screen)) PressCollider(*c);
}

// A press under a drag handler turns into its drag once the pointer has
// moved far enough; the button it started on then never clicks.
void InputRouter::MoveHeld(Vector2 screen) {
    if (!held_ || !dragHandler_) return;
    DragHandler* h = dragHandler_.get();
    if (!h->isActiveAndEnabled()) {  // hidden under the finger: the drag is over
        dragHandler_ = nullptr;
        dragging_ = false;
        return;
    }
    if (!dragging_) {
        if (!h->DragStarts(screen - pressedAt_)) return;
        dragging_ = true;
        if (Button* b = pressedButton_.get()) b->pressed_ = false;
        pressedButton_ = nullptr;
        h->OnBeginDrag(pressedAt_);
        if (!dragHandler_) return;
    }
    h->OnDrag(screen);
}

void InputRouter::PressCollider(Collider2D& c) {
    mouseTarget_ = &c.gameObject();
    for (auto* comp : c.gameObject().GetComponents<Component>())
        if (comp->isActiveAndEnabled()) comp->OnMouseDown();
}

void InputRouter::Release(const std::vector<Scene*>& scenes, Vector2 screen) {
    if (!held_) return;
    MoveHeld(screen);  // letting go somewhere else is a move there first
    held_ = false;
    releasedThisFrame_ = true;
    if (dragging_)
        if (DragHandler* h = dragHandler_.get()) h->OnEndDrag(screen);
    dragHandler_ = nullptr;
    dragging_ = false;
    if (Button* b = pressedButton_.get()) {
        b->pressed_ = false;
        pressedButton_ = nullptr;
        Graphic* g = GraphicAt(scenes, screen);
        if (g && g->gameObject().GetComponentInParent<Button>() == b) b->Click();  // released over it
    }
    if (GameObject* t = mouseTarget_.get()) {
        mouseTarget_ = nullptr;
        for (auto* comp : t->GetComponents<Component>())
            if (comp->isActiveAndEnabled()) comp->OnMouseUp();
    }
}

void InputRouter::Wheel(const std::vector<Scene*>& scenes) {
    Vector2 notches = wheelQueue_;
    wheelQueue_ = {};
    if (notches == Vector2{}) return;
    if (Graphic* g = GraphicAt(scenes, pointer_))
        if (DragHandler* h = DragHandlerAbove(g->gameObject())) h->OnScroll(notches);
}

// Typed text and backspaces go to the focused field; with none they are dropped.
void InputRouter::Type() {
    if (InputField* f = focusedField_.get()) {
        for (; backspaces_ > 0; --backspaces_) f->Backspace();
        if (!textQueue_.empty()) f->Type(textQueue_);
    }
    backspaces_ = 0;
    textQueue_.clear();
}

}  // namespace pz
