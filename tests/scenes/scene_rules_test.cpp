// The style rules every scene keeps, run over every scene the game registers:
// art a child can read and buttons a child can hit. A new scene is checked by
// being registered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "platform/services/Pictures.h"
#include "scenes/GameScenes.h"
#include "support/ButtonEffect.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

constexpr float kHalfWidth = Screen::width / 2.0f, kHalfHeight = Screen::height / 2.0f;
constexpr float kButtonSide = 96;    // a child's fingertip, with room
constexpr float kButtonMargin = 24;  // from every edge of the screen
constexpr int kTextSize = 28, kTitleSize = 56;

std::vector<std::string> RegisteredScenes() {
    Engine engine;
    RegisterGameScenes(engine);
    return engine.sceneNames();
}

// A fresh start of the game at the scene.
std::unique_ptr<HeadlessWorld> Open(const std::string& name) {
    auto w = std::make_unique<HeadlessWorld>();
    w->engine.assetsFolder = std::string(PIZZA_SOURCE_DIR) + "/assets";
    RegisterGameScenes(w->engine);
    w->Load(name);
    return w;
}

bool ArtExists(const Sprite& s) {
    if (Pictures::registered().count(s.name)) return true;  // downloaded, not packaged
    return Files::Exists(std::string(PIZZA_SOURCE_DIR) + "/assets/" + s.name + ".svg");
}

// What shows a button together with others: under the outermost object the
// scene keeps hidden until its moment (a dialog, an offer, a page), the part
// on the button's way that is shown as a whole (the dialog's panel, one offer
// of a set); none when the button shows now. Buttons of different ones never
// show together.
const GameObject* ShownWith(const GameObject& go) {
    const GameObject* hidden = nullptr;
    const GameObject* below = nullptr;  // the object under `hidden` on the way to `go`
    for (const GameObject* g = &go, *prev = nullptr; g; prev = g, g = g->parent())
        if (!g->activeSelf()) hidden = g, below = prev;
    if (!hidden || !below) return hidden;
    return below == &go || below->GetComponent<Button>() ? hidden : below;
}

// A button drawn on a bigger one (a price tag on a card) sits there on purpose.
bool OneHoldsTheOther(const GameObject& a, const GameObject& b) {
    for (const GameObject* g = a.parent(); g; g = g->parent())
        if (g == &b) return true;
    for (const GameObject* g = b.parent(); g; g = g->parent())
        if (g == &a) return true;
    return false;
}

// Inside a list that scrolls, the part the list shows: it may lie beyond the
// screen and its edges, as the list clips it and brings it in. None when the
// list shows none of it now.
std::optional<Rect> ShownPart(const GameObject& go, Rect r) {
    for (const GameObject* g = go.parent(); g; g = g->parent()) {
        auto* clip = g->GetComponent<ClipRect>();
        std::optional<Rect> area = clip ? clip->canvasRect() : std::nullopt;
        if (!area) continue;
        float left = std::max(r.center.x - r.size.x / 2, area->center.x - area->size.x / 2);
        float right = std::min(r.center.x + r.size.x / 2, area->center.x + area->size.x / 2);
        float bottom = std::max(r.center.y - r.size.y / 2, area->center.y - area->size.y / 2);
        float top = std::min(r.center.y + r.size.y / 2, area->center.y + area->size.y / 2);
        if (left >= right || bottom >= top) return std::nullopt;
        r = Rect{{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
    }
    return r;
}

bool InAScrollingList(const GameObject& go) {
    for (const GameObject* g = go.parent(); g; g = g->parent())
        if (g->GetComponent<ClipRect>()) return true;
    return false;
}

class SceneRules : public ::testing::TestWithParam<std::string> {};

// Once the scene has settled (its panels hidden by their controllers), over
// every object, shown or not.
TEST_P(SceneRules, KeepToTheStyleRules) {
    auto w = Open(GetParam());
    w->StepSeconds(test::kSettleSeconds);
    Scene* scene = w->engine.activeScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->name, GetParam());
    GameObject* camera = ResolvePath(*scene, "MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->tag, "MainCamera");

    struct Placed { const GameObject* go; Rect rect; };
    std::map<const GameObject*, std::vector<Placed>> buttons;
    for (auto& root : scene->roots()) {
        for (Graphic* g : root->GetComponentsInChildren<Graphic>(true)) {
            const GameObject& go = g->gameObject();
            std::string path = PathOf(go);
            Rect r = g->canvasRect();
            bool free = !InAScrollingList(go);
            if (free) {
                EXPECT_LE(std::fabs(r.center.x) + r.size.x / 2, kHalfWidth + 0.5f) << path << " leaves the screen";
                EXPECT_LE(std::fabs(r.center.y) + r.size.y / 2, kHalfHeight + 0.5f) << path << " leaves the screen";
            }
            if (auto* img = dynamic_cast<Image*>(g); img && img->sprite) {
                EXPECT_TRUE(ArtExists(img->sprite)) << path << ": no art " << img->sprite.name;
            }
            if (auto* t = dynamic_cast<Text*>(g)) {
                EXPECT_GE(t->fontSize, go.name == "Title" ? kTitleSize : kTextSize) << path << " is too small to read";
                // A label stays inside the picture it sits on; an icon's caption
                // is the word under it, outside on purpose.
                auto* under = go.parent() ? go.parent()->GetComponent<Image>() : nullptr;
                if (under && go.name != "Caption") {
                    Rect u = under->canvasRect();
                    EXPECT_LE(std::fabs(r.center.x - u.center.x) + r.size.x / 2, u.size.x / 2 + 0.5f)
                        << path << " leaves its picture";
                    EXPECT_LE(std::fabs(r.center.y - u.center.y) + r.size.y / 2, u.size.y / 2 + 0.5f)
                        << path << " leaves its picture";
                }
            }
            if (!go.GetComponent<Button>()) continue;
            EXPECT_GE(r.size.x, kButtonSide) << path << " is too narrow to hit";
            EXPECT_GE(r.size.y, kButtonSide) << path << " is too low to hit";
            if (free) {
                EXPECT_LE(std::fabs(r.center.x) + r.size.x / 2, kHalfWidth - kButtonMargin)
                    << path << " is too near the edge";
                EXPECT_LE(std::fabs(r.center.y) + r.size.y / 2, kHalfHeight - kButtonMargin)
                    << path << " is too near the edge";
            }
            std::optional<Rect> part = ShownPart(go, r);
            if (!part) continue;
            auto& together = buttons[ShownWith(go)];
            for (const Placed& other : together) {
                if (!OneHoldsTheOther(go, *other.go)) {
                    EXPECT_FALSE(part->Overlaps(other.rect)) << path << " overlaps " << PathOf(*other.go);
                }
            }
            together.push_back({&go, *part});
        }
        for (auto* sr : root->GetComponentsInChildren<SpriteRenderer>(true)) {
            if (sr->sprite) {
                EXPECT_TRUE(ArtExists(sr->sprite)) << PathOf(sr->gameObject()) << ": no art " << sr->sprite.name;
            }
        }
    }
}

// Drawn over the whole screen: a dialog's dimmed back or a loading screen,
// which holds the game's buttons back on purpose until it goes.
bool CoversTheScreen(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent())
        for (auto* graphic : g->GetComponents<Graphic>()) {
            Rect r = graphic->canvasRect();
            if (r.size.x >= 2 * kHalfWidth && r.size.y >= 2 * kHalfHeight) return true;
        }
    return false;
}

// Buttons a rule below is plainly wrong for, and why.
struct Exception {
    const char* scene;
    const char* path;
    bool sound, change;  // which rules still hold
    const char* why;
};
const Exception kExceptions[] = {
    {"MyMainMenu", "Canvas/Menu/RightHandButton", true, false,
     "the hand already chosen: choosing it again keeps it (the other hand's button changes it)"},
    {"MyMainMenu", "Canvas/Menu/GiftButton", true, false,
     "the gift opens once its countdown, shown under it, has run out; a tap before only sounds"},
    {"MyMainMenu", "Canvas/ProfilePanel/Panel/AvatarButton#1", true, false,
     "the face already chosen (the first); choosing it again keeps it"},
    {"MyGamePlay", "Panels/LevelCompletePanel/Panel/DoubleOffer/VideoButton", true, false,
     "it asks the ad manager for a video; a scene started on its own has none (the offer shows only when one is ready)"},
    {"PromotionDemo", "Canvas/PromotionStrip#1/Banner", false, true,
     "another game's advert: it opens that game's page and plays no sound of ours"},
    {"PromotionDemo", "Canvas/PromotionStrip#2/Frame", false, true,
     "another game's advert: it opens that game's page and plays no sound of ours"},
};

const Exception* ExceptionFor(const std::string& scene, const std::string& path) {
    for (const Exception& e : kExceptions)
        if (scene == e.scene && path == e.path) return &e;
    return nullptr;
}

// Every button the player can see once the scene has settled is the topmost
// thing under its middle (or waits under a dialog that covers the screen),
// and a tap on it plays a sound and changes what the player sees.
TEST_P(SceneRules, EveryShownButtonIsOnTopAndDoesSomething) {
    std::vector<std::string> reachable;
    {
        auto w = Open(GetParam());
        w->StepSeconds(test::kSettleSeconds);
        for (auto& root : w->engine.activeScene()->roots())
            for (Button* b : root->GetComponentsInChildren<Button>()) {
                if (!b->interactable) continue;
                std::string path = PathOf(b->gameObject());
                if (test::OnTop(*w, b->gameObject())) {
                    reachable.push_back(path);
                    continue;
                }
                Graphic* top = w->engine.GraphicAt(ScreenPointOf(b->gameObject()));
                EXPECT_TRUE(top && CoversTheScreen(top->gameObject()))
                    << path << ": " << (top ? PathOf(top->gameObject()) : "nothing") << " is drawn over it";
            }
    }
    std::string name = GetParam();
    for (const std::string& path : reachable) {
        SCOPED_TRACE(path);
        test::ButtonEffect effect = test::TapAndCompare([name] { return Open(name); }, path);
        ASSERT_TRUE(effect.found);
        const Exception* e = ExceptionFor(name, path);
        if (!e || e->sound) {
            EXPECT_TRUE(effect.sound) << "no tap sound";
        }
        if (!e || e->change) {
            EXPECT_TRUE(effect.changed) << "a tap changes nothing the player sees";
        }
    }
}

// The outermost object on the way to `go` that the scene keeps hidden.
GameObject* OutermostHidden(GameObject& go) {
    GameObject* hidden = nullptr;
    for (GameObject* g = &go; g; g = g->parent())
        if (!g->activeSelf()) hidden = g;
    return hidden;
}

// Fully inside the part of its list that shows (or in no list): a finger can reach it.
bool FullyShown(const GameObject& go) {
    auto* graphic = go.GetComponent<Graphic>();
    if (!graphic) return true;
    Rect r = graphic->canvasRect();
    std::optional<Rect> part = ShownPart(go, r);
    return part && std::fabs(part->size.x - r.size.x) < 0.5f && std::fabs(part->size.y - r.size.y) < 0.5f;
}

// The buttons of the dialogs the scene keeps hidden (whatever covers the
// screen until it is closed: a question, a pause, an end panel, the shop),
// each dialog shown as the game shows it, from the outside in.
TEST_P(SceneRules, EveryDialogButtonIsOnTopAndDoesSomething) {
    std::vector<std::string> inDialogs;
    {
        auto w = Open(GetParam());
        w->StepSeconds(test::kSettleSeconds);
        for (auto& root : w->engine.activeScene()->roots())
            for (Button* b : root->GetComponentsInChildren<Button>(true)) {
                GameObject* hidden = OutermostHidden(b->gameObject());
                if (hidden && b->interactable && CoversTheScreen(*hidden)) inDialogs.push_back(PathOf(b->gameObject()));
            }
    }
    std::string name = GetParam();
    for (const std::string& path : inDialogs) {
        SCOPED_TRACE(path);
        auto show = [path](HeadlessWorld& w) {
            std::vector<GameObject*> way;
            for (GameObject* g = ResolvePath(w.engine, path); g; g = g->parent()) way.push_back(g);
            for (auto it = way.rbegin(); it != way.rend(); ++it) (*it)->SetActive(true);
            w.Step();
        };
        {
            auto w = Open(name);
            w->StepSeconds(test::kSettleSeconds);
            show(*w);
            GameObject* go = ResolvePath(w->engine, path);
            ASSERT_NE(go, nullptr);
            if (!go->activeInHierarchy() || !FullyShown(*go)) continue;  // one of a set, or scrolled away
        }
        test::ButtonEffect effect = test::TapAndCompare([name] { return Open(name); }, path, show);
        ASSERT_TRUE(effect.found);
        const Exception* e = ExceptionFor(name, path);
        EXPECT_TRUE(effect.onTop) << "something else is drawn over it";
        if (!e || e->sound) {
            EXPECT_TRUE(effect.sound) << "no tap sound";
        }
        if (!e || e->change) {
            EXPECT_TRUE(effect.changed) << "a tap changes nothing the player sees";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneRules, ::testing::ValuesIn(RegisteredScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
