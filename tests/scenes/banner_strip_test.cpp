#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frame/BgSoundController.h"
#include "ads/BannerSlot.h"
#include "pizza/HintHand.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Physics2D.h"
#include "platform/core/Scene.h"
#include "platform/scene/UI.h"
#include "platform/ads/AdsConfig.h"
#include "platform/ads/BannerArea.h"
#include "scenes/GameScenes.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

// Where an object's middle is on the canvas: UI objects are laid out there,
// scene objects are seen through the camera.
Vector2 CanvasPoint(const GameObject& go, Camera* camera, std::optional<Vector3> at = std::nullopt) {
    Vector3 p = at ? *at : go.position();
    for (const GameObject* g = &go; g; g = g->parent())
        if (g->GetComponent<Canvas>()) return {p.x, p.y};
    if (!camera) return {p.x, p.y};
    Vector3 s = camera->WorldToScreenPoint(p);
    return {s.x - 640, s.y - 360};
}

// Whatever a child touches, drops onto or reads: buttons, text fields, drop
// zones and draggables (colliders), and captions, shown now or later.
std::vector<std::string> IntoTheBanner(const Scene& scene, const Rect& banner) {
    std::vector<std::string> out;
    Camera* camera = Camera::main();
    auto check = [&](const GameObject& go, Rect r, const char* what) {
        // Inside a scrolled list only what its viewport shows can be touched or read.
        for (const GameObject* p = go.parent(); p; p = p->parent())
            if (auto* clip = p->GetComponent<ClipRect>())
                if (auto area = clip->canvasRect()) r = r.Intersection(*area);
        if (!r.empty() && r.Overlaps(banner))
            out.push_back(std::string(what) + " " + PathOf(go) + " at y " + std::to_string(int(r.center.y - r.size.y / 2)) +
                          ".." + std::to_string(int(r.center.y + r.size.y / 2)));
    };
    for (auto& root : scene.roots()) {
        for (auto* b : root->GetComponentsInChildren<Button>(true))
            for (auto* g : b->gameObject().GetComponents<Image>()) check(b->gameObject(), g->canvasRect(), "button");
        for (auto* f : root->GetComponentsInChildren<InputField>(true))
            if (auto* g = f->gameObject().GetComponent<Image>()) check(f->gameObject(), g->canvasRect(), "field");
        for (auto* t : root->GetComponentsInChildren<Text>(true))
            if (!t->text.empty()) check(t->gameObject(), t->canvasRect(), "caption");
        // The pointing hand, on each thing it points at, on its way to where
        // that goes and there, placed as the hand places itself.
        for (auto* hint : root->GetComponentsInChildren<HintHand>(true)) {
            if (!hint->hand) continue;
            Vector2 size{hint->handSize.x / hint->unitsPerPixel, hint->handSize.y / hint->unitsPerPixel};
            for (const auto& cue : hint->cues) {
                if (!cue.item) continue;
                Vector3 from = cue.item->position(), to = cue.target ? cue.target->position() : from;
                for (float k = 0; k <= 1.001f; k += 0.0625f) {
                    Vector3 at = hint->HandPosition(from + (to - from) * k);
                    Vector2 middle = CanvasPoint(*hint->hand, camera, at);
                    check(*cue.item, {middle, size}, "hint from");
                }
            }
        }
        for (auto* c : root->GetComponentsInChildren<Collider2D>(true)) {
            Rect r = c->worldRect();
            if (camera) {
                Vector3 s = camera->WorldToScreenPoint({r.center.x, r.center.y, 0});
                Vector3 e = camera->WorldToScreenPoint({r.center.x + r.size.x, r.center.y + r.size.y, 0});
                r = {{s.x - 640, s.y - 360}, {e.x - s.x, e.y - s.y}};
            }
            check(c->gameObject(), r, "collider");
        }
    }
    return out;
}

}  // namespace

TEST(BannerStrip, NoSceneReachesIntoTheBanner) {
    // Where the shipped settings put the banner.
    std::string name = "Bottom";
    AdsConfig::Read(AdsConfig::Section(AdsConfig::Load(AdsConfig::PathIn(PIZZA_SOURCE_DIR "/assets")), "manager"),
                    "AdmobBannerPosition", name);
    admob::AdPosition position = admob::AdPosition::Bottom;
    ASSERT_TRUE(admob::AdPositionFromName(name, position)) << name;
    Rect banner = BannerArea(position);
    std::vector<std::string> names;
    {
        HeadlessWorld w;
        RegisterGameScenes(w.engine);
        names = w.engine.sceneNames();
    }
    for (const std::string& scene : names) {
        HeadlessWorld w;
        RegisterGameScenes(w.engine);
        w.Load(scene);
        w.Step();
        // A scene may put the banner elsewhere; then that rectangle is the ad's.
        BannerSlot* slot = w.engine.FindObjectOfType<BannerSlot>();
        Rect area = slot ? BannerArea(slot->position) : banner;
        for (double t : {0.0, 2.0}) {
            w.StepSeconds(t);
            for (const std::string& bad : IntoTheBanner(*w.engine.activeScene(), area))
                ADD_FAILURE() << scene << " at " << t << " s: " << bad;
        }
    }
}
