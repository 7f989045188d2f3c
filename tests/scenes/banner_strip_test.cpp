#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManagerSettings.h"
#include "ads/MyAdsManager.h"
#include "frame/BgSoundController.h"
#include "platform/Camera.h"
#include "platform/ObjectPath.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/UI.h"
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

// Whatever a child touches, drops onto or reads: buttons, text fields, drop
// zones and draggables (colliders), and captions, shown now or later.
std::vector<std::string> IntoTheBanner(const Scene& scene, const Rect& banner) {
    std::vector<std::string> out;
    Camera* camera = Camera::main();
    auto check = [&](const GameObject& go, Rect r, const char* what) {
        if (!r.empty() && r.Overlaps(banner)) out.push_back(std::string(what) + " " + PathOf(go));
    };
    for (auto& root : scene.roots()) {
        for (auto* b : root->GetComponentsInChildren<Button>(true))
            for (auto* g : b->gameObject().GetComponents<Image>()) check(b->gameObject(), g->canvasRect(), "button");
        for (auto* f : root->GetComponentsInChildren<InputField>(true))
            if (auto* g = f->gameObject().GetComponent<Image>()) check(f->gameObject(), g->canvasRect(), "field");
        for (auto* t : root->GetComponentsInChildren<Text>(true))
            if (!t->text.empty()) check(t->gameObject(), t->canvasRect(), "caption");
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
    MyAdsManager configured;
    ConfigureAdsManager(configured, AdsConfig::Section(AdsConfig::Load(AdsConfig::PathIn(PIZZA_SOURCE_DIR "/assets")), "manager"));
    Rect banner = BannerArea(configured.AdmobBannerPosition);
    std::vector<std::string> names;
    {
        HeadlessWorld w;
        RegisterGameScenes(w.engine);
        names = w.engine.sceneNames();
    }
    for (const std::string& name : names) {
        GameManager::ResetForTests();
        SaveData::ResetForTests();
        Vorn_SaveLoad::ResetForTests();
        BgSoundController::ResetForTests();
        HeadlessWorld w;
        RegisterGameScenes(w.engine);
        w.Load(name);
        for (double t : {0.0, 2.0}) {
            w.StepSeconds(t);
            for (const std::string& bad : IntoTheBanner(*w.engine.activeScene(), banner))
                ADD_FAILURE() << name << " at " << t << " s: " << bad;
        }
    }
}
