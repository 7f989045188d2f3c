/*
 * Finds what a screen point hits, in UI graphics or in the world's colliders. The UI search reuses
 * the draw order and walks it backwards, so what is seen on top is hit first.
 */
#include "platform/PointerTargets.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/HitOrder.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/SceneQuery.h"
#include "platform/UI.h"

namespace pz {

namespace {
// Moves the origin to the middle: on an 800 by 600 screen, (0, 0) becomes (-400, -300).
Vector2 ScreenToCanvas(Vector2 s) { return {s.x - Screen::width * 0.5f, s.y - Screen::height * 0.5f}; }

void CollectGraphics(GameObject& go, std::vector<Graphic*>& out) {
    // An inactive or dying object hides its whole subtree; a disabled graphic drops only itself,
    // and its children are still visited.
    if (!go.activeInHierarchy() || go.destroyPending()) return;
    for (auto* g : go.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (auto& ch : go.children()) CollectGraphics(*ch, out);
}
}  // namespace

std::vector<Graphic*> GraphicsInDrawOrder(const std::vector<Scene*>& scenes) {
    std::vector<Canvas*> canvases;
    for (Scene* s : scenes)
        for (auto& r : s->roots())
            for (auto* c : r->GetComponentsInChildren<Canvas>())
                if (!c->gameObject().parent() || !c->gameObject().parent()->GetComponentInParent<Canvas>())
                    canvases.push_back(c);
    // Stable, so canvases of equal order keep the order of scenes and roots.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> out;
    for (auto* c : canvases) CollectGraphics(c->gameObject(), out);
    return out;
}

Graphic* GraphicAt(const std::vector<Scene*>& scenes, Vector2 screen) {
    Vector2 p = ScreenToCanvas(screen);
    auto all = GraphicsInDrawOrder(scenes);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->canvasRect().Contains(p)) return *it;
    return nullptr;
}

Collider2D* ColliderAt(const std::vector<Scene*>& scenes, Vector2 screen) {
    Camera* cam = Camera::main();
    // Without a camera, one world unit is one pixel, measured from the screen's middle.
    Vector3 w = cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0})
                    : Vector3{screen.x - Screen::width * 0.5f, screen.y - Screen::height * 0.5f, 0};
    return TopmostColliderAt(scenes, w.xy());
}

}  // namespace pz
