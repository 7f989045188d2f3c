/*
 * Moves an item with the pointer and turns its trigger contacts into station steps. A press stores
 * the rest place and the distance between item and pointer, dragging keeps that distance, and
 * release puts the item back. Contacts go to Route, which asks the shop, then the preparation
 * station, then the cooking station, and lets the first live one decide. A counted drop notifies
 * that station and then deactivates the item. Rest positions are local to the parent found in
 * Start, so the parent must be restored before the position.
 */
#include "pizza/Drag.h"

#include "effects/ScalePingPong.h"
#include "pizza/PizzaTags.h"
#include "pizza/ProductSelectionManager.h"
#include "pizza/StationLink.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Input.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "platform/scene/UnsetSafe.h"

namespace pz {

namespace {

// The first picture of an indicator, hidden objects included: it may be shown later.
void EnableFirstImage(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get())
        if (Image* img = g->GetComponentInChildren<Image>(true)) img->SetEnabled(on);
}

bool IsOneOf(const std::string& tag, std::initializer_list<const char*> tags) {
    for (const char* t : tags)
        if (tag == t) return true;
    return false;
}

}  // namespace

void Drag::Start() {
    GameObject& go = gameObject();
    m_Parent = go.parent();
    boxCollider = go.GetComponent<BoxCollider2D>();
    pingPong = go.GetComponent<ScalePingPong>();
    // Hidden children are searched too, so an animator on an inactive child is found.
    m_Animator = go.GetComponentInChildren<Animator>(true);
    if (Animator* a = m_Animator.get()) a->SetEnabled(false);
    Show(MouseUpIndicator, true);
}

// The references are filled by Start; an enable that comes before it finds them empty and skips
// them.
void Drag::OnEnable() {
    if (BoxCollider2D* box = boxCollider.get()) box->SetEnabled(true);
    if (Animator* a = m_Animator.get()) a->SetEnabled(false);
    if (ScalePingPong* p = pingPong.get()) p->SetEnabled(true);
    EnableFirstImage(MouseDownIndicator, true);
    EnableFirstImage(MouseUpIndicator, true);
}

void Drag::OnDisable() {
    if (BoxCollider2D* box = boxCollider.get()) box->SetEnabled(false);
    Show(MouseDownIndicator, false);
    Show(MouseUpIndicator, false);
    EnableFirstImage(MouseDownIndicator, false);
    EnableFirstImage(MouseUpIndicator, false);
    // Before the first press no rest place has been recorded, and writing InitialPosition would
    // move an untouched item away from where the scene put it.
    if (isPosAssigned) gameObject().localPosition = {InitialPosition.x, InitialPosition.y, 0};
}

void Drag::SetSortingOrder(int32_t order) {
    // Only enabled renderers change; a disabled one keeps its old order.
    for (auto* sr : gameObject().GetComponentsInChildren<SpriteRenderer>())
        if (sr->enabled()) sr->sortingOrder = order;
    for (auto* mr : gameObject().GetComponentsInChildren<MeshRenderer>())
        if (mr->enabled()) mr->sortingOrder = order;
}

Vector3 Drag::PointerPoint() const {
    Vector3 s = Input::mousePosition();
    // Shifts the origin from the screen corner to its centre: on a screen 1080 wide, a pointer at
    // x 640 gives 100.
    if (isCanvasObject) return {s.x - Screen::width * 0.5f, s.y - Screen::height * 0.5f, screenPoint.z};
    if (Camera* cam = Camera::main()) return cam->ScreenToWorldPoint({s.x, s.y, screenPoint.z});
    return {s.x - Screen::width * 0.5f, s.y - Screen::height * 0.5f, 0};
}

void Drag::OnMouseDown() {
    GameObject& go = gameObject();
    SetSortingOrder(downSortingOrder);
    if (ScalePingPong* p = pingPong.get()) p->SetEnabled(false);
    Show(MouseDownIndicator, true);
    EnableFirstImage(MouseDownIndicator, true);
    Show(MouseUpIndicator, false);
    if (Animator* a = m_Animator.get()) a->SetEnabled(true);
    if (ParticleSystem* ps = triggerParticles.get()) ps->Play();
    if (AudioSource* s = MouseDownSFX.get()) s->Play();

    // Recorded once, on the first press, so a later press cannot take a displaced position as the
    // rest place. It is read before the shop changes the parent below, which keeps it local to the
    // original parent.
    if (!isPosAssigned) {
        isPosAssigned = true;
        InitialPosition = go.localPosition.xy();
    }
    if (isCanvasObject) {
        Vector3 s = Input::mousePosition();
        Camera* cam = Camera::main();
        screenPoint = cam ? cam->WorldToScreenPoint(s) : s;
        // Keeps the grabbed spot under the pointer: an item at x 30 pressed at 50 gets offset -20,
        // and a pointer at 80 then puts it at 60. screenPoint has to be set first, because
        // PointerPoint takes its depth from it.
        offset = go.position() - PointerPoint();
    } else {
        Vector3 p = PointerPoint();
        // The same idea with the opposite sign, in local coordinates: an item at x 2 pressed at
        // 2.5 gives 0.5, which OnMouseDrag subtracts.
        deltaX = p.x - go.localPosition.x;
        deltaY = p.y - go.localPosition.y;
    }
    // In the shop a held item draws above the shelves.
    if (ProductSelectionManager* shop = ProductSelectionManager::Instance())
        if (GameObject* parent = shop->itemParent.get()) go.SetParent(parent, true);
}

void Drag::OnMouseDrag() {
    GameObject& go = gameObject();
    if (isCanvasObject) {
        go.SetPosition(PointerPoint() + offset);
    } else {
        Vector3 p = PointerPoint();
        MousePosition = p.xy();
        go.localPosition = {MousePosition.x - deltaX, MousePosition.y - deltaY, 0};
    }
}

void Drag::OnMouseUp() {
    GameObject& go = gameObject();
    SetSortingOrder(upSortinggOrder);
    if (ScalePingPong* p = pingPong.get()) p->SetEnabled(true);
    Show(MouseDownIndicator, false);
    if (Animator* a = m_Animator.get()) a->SetEnabled(false);
    if (ParticleSystem* ps = triggerParticles.get()) ps->Stop();
    // The parent goes back first, since the rest place set next is measured from it.
    if (ProductSelectionManager::Instance())
        if (GameObject* parent = m_Parent.get()) go.SetParent(parent, true);
    go.localPosition = {InitialPosition.x, InitialPosition.y, 0};
    Show(MouseUpIndicator, true);
}

void Drag::OnTriggerEnter2D(Collider2D& other) { Route(other.gameObject()); }

// Runs once per contact begun, not while it lasts. False leaves the item in the player's hand.
bool Drag::Route(GameObject& target) {
    const std::string& tag = target.tag;
    // The first live station decides; a tag outside its row does nothing.
    if (ProductSelectionManager* shop = ProductSelectionManager::Instance()) {
        if (tag != pizza_tags::kBasket) return false;
        // The item is handed over while it is still active; Consume hides it afterwards.
        shop->CollectItem(&gameObject());
        Consume();
        return true;
    }
    if (StationLink::IsLive(StationKind::Prepation)) {
        if (!IsOneOf(tag, {pizza_tags::kBowl, pizza_tags::kDough, pizza_tags::kDoughLayer})) return false;
        StationLink::Call(StationKind::Prepation);
        Consume();
        return true;
    }
    if (StationLink::IsLive(StationKind::Cooking)) {
        if (tag == pizza_tags::kPan) {
            StationLink::Call(StationKind::Cooking);
            Consume();
            return true;
        }
        // The sauce layer reacts to the spoon only; other items pass over it without effect.
        if (tag != pizza_tags::kSauceLayer || gameObject().tag != pizza_tags::kSpoon) return false;
        Image* layer = target.GetComponent<Image>();
        if (!layer) return false;
        // Each stroke of the spoon spreads a little more sauce.
        float opacity = layer->color.a + kSauceStep;
        // The opacity builds up in the layer's own colour, so it carries over between strokes.
        // Starting from 0, 33 strokes reach about 0.99 and the 34th passes 1 and completes the
        // step. Each stroke needs a new contact, so resting the spoon on the layer adds nothing.
        layer->color = {1, 1, 1, opacity};
        // False although the layer has changed: the spoon must stay active for the next stroke.
        if (opacity < 1) return false;
        StationLink::Call(StationKind::Cooking);
        Consume();
        return true;
    }
    return false;
}

void Drag::Consume() { gameObject().SetActive(false); }

// Repeats while the contact lasts, so the hint also goes away when a press over a trigger has just
// shown it.
void Drag::OnTriggerStay2D(Collider2D&) { Show(MouseDownIndicator, false); }

void Drag::OnTriggerExit2D(Collider2D&) { Show(MouseDownIndicator, true); }

}  // namespace pz
