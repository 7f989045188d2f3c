/*
 * Turns a scene into a list of jobs that each rasterise one picture. The scene is walked once,
 * inside the call, and the pixel sizes found are grouped by picture name. The jobs carry copies of
 * those names and sizes, so running them later does not touch the scene.
 */
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "backends/draw/DrawMath.h"
#include "backends/sdl/SdlPictures.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

// Preparing a scene before it is shown: every picture it draws, rasterised at
// the size it is drawn, one task a picture.
namespace pz {

namespace {

constexpr int kCanvasH = Screen::height;

}  // namespace

std::vector<std::function<void()>> SdlWindow::PreloadTasks(Scene& scene) {
    float s = canvas_ || view_ ? canvasScale_ : CanvasScale();
    // The staged scene's own camera decides how large its sprites are drawn.
    Camera* cam = nullptr;
    for (auto& r : scene.roots())
        for (auto* c : r->GetComponentsInChildren<Camera>(true))
            if (!cam && c->gameObject().tag == "MainCamera") cam = c;
    if (!cam) cam = Camera::main();
    // Pixels per world unit: half the canvas height over the camera's half-height, times the
    // canvas scale. With a canvas 1000 high and orthographicSize 5, k is 100 × s. Without a usable
    // camera it falls back to s, which also avoids dividing by zero.
    float k = (cam && cam->orthographicSize > 0 ? float(kCanvasH) * 0.5f / cam->orthographicSize : 1.0f) * s;

    struct Size {
        int w, h;
        bool fitAspect;
        // The set drops repeated sizes by this order; fitAspect takes part because a fitted box
        // can need a different raster from a stretched one.
        bool operator<(const Size& o) const { return std::tie(w, h, fitAspect) < std::tie(o.w, o.h, o.fitAspect); }
    };
    std::map<std::string, std::set<Size>> wanted;
    auto want = [&](const std::string& name, float w, float h, bool fit = false) {
        // Keeps every rounded side at least 1: 0.5 rounds to 1, while 0.4 would become 0.
        if (name.empty() || w < 0.5f || h < 0.5f) return;
        wanted[name].insert({int(std::lround(w)), int(std::lround(h)), fit});
    };
    for (auto& root : scene.roots())
        root->Walk([&](GameObject& g) {
            Vector3 ls = g.lossyScale();
            for (auto& comp : g.components()) {
                Component* c = comp.get();
                if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
                    // A negative scale mirrors the sprite, so only its magnitude counts towards
                    // the size.
                    want(sr->sprite.name, sr->size.x * std::fabs(ls.x) * k, sr->size.y * std::fabs(ls.y) * k);
                } else if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                    if (mr->materials.empty()) continue;
                    auto t = mr->materials.front().textures.find("_MainTex");
                    if (t != mr->materials.front().textures.end())
                        want(t->second.name, mr->size.x * std::fabs(ls.x) * k, mr->size.y * std::fabs(ls.y) * k);
                } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                    // The floor of one pixel keeps tiny particles from being dropped by want.
                    want(ps->sprite.name, std::max(1.0f, ps->size * k), std::max(1.0f, ps->size * k));
                } else if (auto* img = dynamic_cast<Image*>(c)) {
                    Rect r = img->canvasRect();
                    // Canvas rectangles scale by s alone, as the camera's zoom plays no part.
                    want(img->sprite.name, r.size.x * s, r.size.y * s, img->preserveAspect);
                }
            }
        }, true);

    std::vector<std::function<void()>> tasks;
    // Weak, so that waiting tasks don't keep the pictures alive.
    std::weak_ptr<SdlPictures> pictures = pictures_;
    for (auto& [name, sizes] : wanted)
        tasks.push_back([pictures, name = name, sizes = std::vector<Size>(sizes.begin(), sizes.end())] {
            auto p = pictures.lock();
            if (!p) return;  // the window closed meanwhile
            for (const Size& z : sizes) {
                float nw, nh;
                // The order matters: nw and nh are read only after NaturalSize succeeds. Otherwise
                // the whole box is prepared.
                if (z.fitAspect && p->NaturalSize(name, nw, nh) && nh > 0) {
                    PixelRect box = FitInside({0, 0, float(z.w), float(z.h)}, nw / nh);
                    p->Prepare(name, int(std::lround(box.w)), int(std::lround(box.h)));
                } else {
                    p->Prepare(name, z.w, z.h);
                }
            }
        });
    return tasks;
}

}  // namespace pz
