/*
 * Finds what a screen point hits, first by listing UI graphics in draw order and then by testing
 * them from the front. The list comes from walking each outermost canvas downwards, carrying the
 * clip rectangle in force, so drawing order and hit order share one source. Colliders take a
 * separate way, through the main camera into the world.
 */
#include "platform/scene/PointerTargets.h"

#include <algorithm>
#include <optional>

#include "platform/core/SceneQuery.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/HitOrder.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

namespace {
Vector2 ScreenToCanvas(Vector2 s) { return {s.x - Screen::width * 0.5f, s.y - Screen::height * 0.5f}; }

// One pass over each object's components: its graphics take the clip from
// above, a clip on it narrows what its children show. The walk only goes
// down from active objects, so each checks its own flag alone.
void CollectGraphics(GameObject& go, std::vector<UIGraphic>& out, const std::optional<Rect>& clip) {
    if (!go.activeSelf() || go.destroyPending()) return;
    std::optional<Rect> inner = clip;
    for (auto& c : go.components()) {
        if (c->destroyPending() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            // Takes `clip`, not `inner`: a ClipRect never cuts graphics on its own object,
            // whichever component comes first.
            out.push_back({g, clip.has_value(), clip.value_or(Rect{})});
        } else if (auto* cr = dynamic_cast<ClipRect*>(c.get())) {
            // Nested clips narrow each other: x from 0 to 100 inside x from 50 to 200 leaves 50 to
            // 100 for the children.
            if (std::optional<Rect> r = cr->canvasRect()) inner = inner ? inner->Intersection(*r) : *r;
        }
    }
    for (auto& ch : go.children()) CollectGraphics(*ch, out, inner);
}
}  // namespace

std::vector<UIGraphic> UIGraphicsInDrawOrder(const std::vector<Scene*>& scenes) {
    std::vector<Canvas*> canvases;
    // Only outermost canvases are gathered; a nested one is reached by its parent's walk and would
    // otherwise be listed twice.
    for (Scene* s : scenes)
        for (auto& r : s->roots())
            for (auto* c : r->GetComponentsInChildren<Canvas>())
                if (!c->gameObject().parent() || !c->gameObject().parent()->GetComponentInParent<Canvas>())
                    canvases.push_back(c);
    // Must be stable, so canvases with equal sortingOrder keep their scene and hierarchy order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UIGraphic> out;
    for (auto* c : canvases)
        if (c->gameObject().activeInHierarchy()) CollectGraphics(c->gameObject(), out, std::nullopt);
    return out;
}

std::vector<Graphic*> GraphicsInDrawOrder(const std::vector<Scene*>& scenes) {
    std::vector<Graphic*> out;
    for (const UIGraphic& u : UIGraphicsInDrawOrder(scenes)) out.push_back(u.graphic);
    return out;
}

Graphic* GraphicAt(const std::vector<Scene*>& scenes, Vector2 screen) {
    Vector2 p = ScreenToCanvas(screen);
    auto all = UIGraphicsInDrawOrder(scenes);
    // Walks backwards because the last drawn is on top. A graphic that isn't a raycast target, or
    // is clipped away at this point, lets the search go on to those behind it.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->graphic->raycastTarget && it->graphic->canvasRect().Contains(p) && it->Shows(p)) return it->graphic;
    return nullptr;
}

Collider2D* ColliderAt(const std::vector<Scene*>& scenes, Vector2 screen) {
    Camera* cam = Camera::main();
    // Without a main camera the world is taken to have its origin mid-screen, one unit a pixel,
    // the reverse of what ScreenPointOf does.
    Vector3 w = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0})
                    : Vector3{screen.x - Screen::width * 0.5f, screen.y - Screen::height * 0.5f, 0};
    return TopmostColliderAt(scenes, w.xy());
}

}  // namespace pz
