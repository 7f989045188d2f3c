/*
 * Plays the game by polling: BeforeFrame is called before each frame and does at most one thing.
 * It first feeds the gesture being played, then looks for a new scene and builds its plan, closes
 * an ad, lets the scene settle, and only then tries the current step. Run answers false to be
 * asked again next frame and true to move on, so steps wait for the game without blocking it.
 * next_, progress_ and stepStarted_ describe the current step and change together. A step that
 * outlasts its time, or the last pizza's saved coins, sets finished_ and ends the run.
 */
#include "app/Autoplay.h"

#include <ostream>

#include "pizza/Drag.h"
#include "pizza/MeetLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/UI.h"
#include "platform/services/ResidentMemory.h"
#include "state/GameManager.h"
#include "state/Coins.h"
#include "state/SaveData.h"
#include "state/SceneNames.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {

using K = Autoplay::Step::Kind;

constexpr const char* kAd = "SandboxAds/FullScreen/Ad";
constexpr const char* kAdClose = "SandboxAds/FullScreen/Ad/Close";
// How long a ClickIfShown step waits for its button before it is passed over.
constexpr double kOptionalSeconds = 2;

bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }

// Shown, and a button on it (if any) takes presses.
bool Pressable(const GameObject* go) {
    if (!Shown(go)) return false;
    // A Button decides alone, even if a collider is there too; an object with neither counts as
    // pressable once it is shown.
    if (auto* b = go->GetComponent<Button>()) return b->interactable;
    if (auto* c = go->GetComponent<Collider2D>()) return c->enabled();
    return true;
}

// Reads the file itself rather than SaveData, so a match proves the coins were written. A file
// that cannot be read, text that is not a JSON object and a missing key all give -1.
int SavedCoins() {
    std::string text, error;
    if (!Files::ReadAllText(Vorn_SaveLoad::filePath(), text, error)) return -1;
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    return json.is_object() ? json.value("Coins", -1) : -1;
}

// The kinds a child may pick now, in kind order.
std::vector<int> OpenKinds() {
    std::vector<int> open;
    const auto& kinds = SaveData::Instance().pizzaProps;
    for (size_t i = 0; i < kinds.size(); ++i)
        if (!kinds[i].isLocked) open.push_back(int(i));
    // Keeps the list from being empty, as ChooseKind takes a remainder by its size.
    if (open.empty()) open.push_back(0);
    return open;
}

}  // namespace

// A count below 1 becomes 1, so zero or a negative number still makes one pizza.
Autoplay::Autoplay(int pizzas, std::ostream& out, std::ostream& err)
    : pizzas_(pizzas < 1 ? 1 : pizzas), out_(out), err_(err) {}

// Steps hold paths, not objects: each is looked up when its step runs, so it may appear long after
// the plan is made.
std::vector<Autoplay::Step> Autoplay::PlanFor(const std::string& scene) const {
    namespace n = scene_names;
    // "No" is the child's answer: "Yes" wants a grown-up at the gate.
    if (scene == n::kConsent) return {{K::ClickIfShown, "Canvas/Dialog/NoButton"}};
    if (scene == n::kMainMenu) return {{K::Click, "Canvas/PlayButton"}};
    if (scene == n::kSelection) return {{K::ChooseKind}, {K::Click, "Canvas/NextButton"}};
    if (scene == n::kProductSelection)
        return {{K::DragEach, "Shelves", "Basket"},
                {K::Click, "Canvas/BuyButton"},
                {K::Click, "Canvas/NextButton"}};
    if (scene == n::kPrepation) {
        // The order is the order of play. Each drag waits until its source can be pressed and its
        // target is shown, so no delays are needed between steps.
        const std::string m = "Canvas/MixingPanel/", r = "Canvas/RollingPanel/";
        return {{K::Drag, m + "Flour", m + "Bowl"},
                {K::Drag, m + "WaterJug", m + "Bowl"},
                {K::Drag, m + "OilBottle", m + "Bowl"},
                {K::Drag, m + "SodaBottle", m + "Bowl"},
                {K::Drag, m + "Spoon", m + "Bowl"},
                {K::Click, m + "NextButton"},
                {K::Drag, r + "Roller", r + "Dough"},
                {K::Drag, r + "Cutter", r + "DoughLayer"},
                {K::Click, r + "NextScene"}};
    }
    if (scene == n::kCooking) {
        const std::string c = "Canvas/CookingPanel/", l = "Canvas/LayeringScreen/";
        std::vector<Step> plan{{K::Click, c + "StoveButton"}};
        for (const char* item : {"OilBottle", "OnionBowl", "TomatoBowl", "ChilliBowl", "SodaBottle", "Spoon"})
            plan.push_back({K::Drag, c + item, c + "Pan"});
        plan.push_back({K::Click, c + "Next"});
        // The stroking ends when NextScene shows, which is the button the following step taps.
        plan.push_back({K::StrokeUntil, l + "SpreadSpoon", l + "SauceLayer", l + "NextScene"});
        plan.push_back({K::Click, l + "NextScene"});
        return plan;
    }
    if (scene == n::kMeetLayers) {
        const std::string t = "Canvas/ToppingPanel/", s = "Canvas/ToppingPanel/Scroller/";
        std::vector<Step> plan;
        for (const char* b : {"CheeseButton", "OlivesButton", "MeatButton", "CapsicumButton"})
            plan.push_back({K::ClickWhileOpen, s + b});
        plan.push_back({K::Click, t + "Next"});
        plan.push_back({K::Click, "Canvas/OvenPanel/CloseOven"});
        plan.push_back({K::Click, "Canvas/OvenPanel/LoadServe"});
        plan.push_back({K::ClickEach, "ServePanel/Bites"});
        plan.push_back({K::CoinsSaved});
        // made_ does not count the pizza in hand yet, hence the + 1: with three pizzas, Home is
        // planned at made_ 0 and 1 but not at 2, where the run ends on the saved coins.
        if (made_ + 1 < pizzas_) plan.push_back({K::Click, "Canvas/LevelComplete/Panel/Home"});
        return plan;
    }
    return {};  // the splash and the loading screens play themselves
}

std::string Autoplay::Describe(const Step& s) const {
    switch (s.kind) {
        case K::Click: case K::ClickIfShown: return "tap " + s.path;
        case K::ClickTimes: return "tap " + s.path + " (" + std::to_string(progress_) + " of " + std::to_string(s.count) + ")";
        case K::ClickWhileOpen: return "tap " + s.path + " until it is done";
        case K::ClickEach: return "tap each of " + s.path;
        case K::Drag: return "drag " + s.path + " onto " + s.target;
        case K::DragEach: return "drag each of " + s.path + " onto " + s.target;
        case K::StrokeUntil:
            return "stroke " + s.path + " over " + s.target + " (" + std::to_string(progress_) + " strokes) until " + s.until + " shows";
        case K::ChooseKind: return "choose a pizza kind";
        case K::CoinsSaved: return "wait for the coins to be saved";
    }
    return "?";
}

// Only starts the gesture; Feed plays it over the next frames. The result is always true, so Run
// can return Tap for "done" and !Tap for "tapped, ask me again".
bool Autoplay::Tap(GameObject& go) {
    input_.Play(Gestures::Tap(go));
    return true;
}

void Autoplay::DragGesture(GameObject& from, GameObject& to) { input_.Play(Gestures::Drag(from, to)); }

// True as long as an ad is shown, even when its close button cannot be pressed yet, so the caller
// holds the plan back.
bool Autoplay::CloseAd(Engine& engine) {
    if (!Shown(ResolvePath(engine, kAd))) return false;
    // Nothing else is touched while an ad covers the game; it is closed once it can be.
    if (GameObject* close = ResolvePath(engine, kAdClose); Pressable(close)) Tap(*close);
    return true;
}

bool Autoplay::Run(const Step& s, Engine& engine, double loopTime) {
    // ChooseKind and CoinsSaved have no path and leave this null. It is also null-checked through
    // Shown and Pressable before the other kinds use it.
    GameObject* go = s.path.empty() ? nullptr : ResolvePath(engine, s.path);
    switch (s.kind) {
        case K::Click:
            return Pressable(go) && Tap(*go);
        case K::ClickIfShown:
            if (Pressable(go)) return Tap(*go);
            // A button that never comes ends the step without a tap: started at 10.0 s, it is
            // passed over on the first try after 12.0 s.
            return loopTime - stepStarted_ > kOptionalSeconds;
        case K::ClickTimes:
            if (!Pressable(go)) return false;
            // The button goes while its item is bought; the next tap waits for it.
            Tap(*go);
            return ++progress_ >= s.count;
        case K::ClickWhileOpen:
            if (!Shown(go)) return false;
            // Not pressable means "not ready" before the first tap and "used up" after it;
            // progress_ tells the two apart.
            if (!Pressable(go)) return progress_ > 0;
            progress_++;
            return !Tap(*go);
        case K::ClickEach: {
            if (!Shown(go)) return false;
            // The search starts at child 0 on each call, so it reaches the next child only once
            // the tapped one stops taking presses.
            for (int i = 0; i < go->childCount(); ++i)
                if (GameObject* c = go->child(i); Pressable(c) && c->GetComponent<Collider2D>()) return !Tap(*c);
            // One area whose children only mark where to tap (the served pizza): each in turn while it takes taps.
            if (auto* area = go->GetComponent<Collider2D>(); area && area->enabled() && progress_ < go->childCount())
                return !Tap(*go->child(progress_++));
            // Over when no child takes a tap and the area is either switched off or has had one
            // tap per child; with ten children progress_ has then gone from 0 to 10.
            return true;
        }
        case K::Drag: {
            GameObject* to = ResolvePath(engine, s.target);
            if (!Pressable(go) || !Shown(to)) return false;
            DragGesture(*go, *to);
            return true;
        }
        case K::DragEach: {
            GameObject* to = ResolvePath(engine, s.target);
            if (!Shown(go) || !Shown(to)) return false;
            // One drag per call, always the first shown draggable child. The step moves along the
            // row as dropped items stop matching, and an empty parent ends it at once.
            for (int i = 0; i < go->childCount(); ++i)
                if (GameObject* c = go->child(i); Shown(c) && c->GetComponent<Drag>()) {
                    DragGesture(*c, *to);
                    return false;
                }
            return true;
        }
        case K::StrokeUntil: {
            // Checked before the spoon and the sauce, so the step can end even if they are hidden
            // by then.
            if (Shown(ResolvePath(engine, s.until))) return true;
            GameObject* to = ResolvePath(engine, s.target);
            if (!Pressable(go) || !Shown(to)) return false;
            // The strokes also share one time limit, since stepStarted_ does not move between
            // them.
            if (progress_ >= kSpoonStrokesMax) return false;  // will count as stuck
            progress_++;
            DragGesture(*go, *to);
            return false;
        }
        case K::ChooseKind: {
            std::vector<int> open = OpenKinds();
            // Goes round the open kinds: with kinds 0, 2 and 3 open and four pizzas made, 4 % 3 =
            // 1 picks kind 2, whose button is Kind3. The list is built anew on each call, so a
            // kind unlocked meanwhile counts.
            int kind = open[size_t(made_) % open.size()];
            // Chosen once the choice holds it and the way on shows; a tap an ad swallowed is made again.
            if (GameManager::Instance().pizzaIndex == kind && Shown(ResolvePath(engine, "Canvas/NextButton"))) {
                out_ << "autoplay: pizza " << made_ + 1 << ": kind " << kind + 1 << std::endl;
                return true;
            }
            GameObject* button = ResolvePath(engine, "Canvas/Kinds/Kind" + std::to_string(kind + 1));
            if (Pressable(button)) Tap(*button);
            return false;
        }
        case K::CoinsSaved: {
            // The reward is added to the balance noted on entering the scene, and both memory and
            // file must equal the sum exactly.
            int want = Coins::Added(startCoins_, MeetLayers::Reward());
            return SaveData::Instance().Coins == want && SavedCoins() == want;
        }
    }
    return true;
}

// The step goes to the error stream and a short line to the output. finished_ makes later
// BeforeFrame calls answer Failed without touching the game.
void Autoplay::Stuck(const std::string& scene, const Step& step) {
    err_ << "autoplay: stuck in " << scene << " after " << kStuckSeconds << " s: " << Describe(step) << "\n";
    out_ << "autoplay: stuck in " << scene << "\n";
    exitCode_ = 1;
    finished_ = true;
}

Autoplay::Status Autoplay::BeforeFrame(Engine& engine, double loopTime) {
    if (finished_) return exitCode_ == 0 ? Status::Finished : Status::Failed;
    // A gesture in progress gets its next event first.
    if (input_.Feed(engine)) return Status::NeedsFrame;
    // Reached only between gestures, so a scene that changes during a drag is noticed after its
    // last event. Loading a scene of the same name again does not restart its plan.
    std::string scene = SceneManager::ActiveSceneName();
    if (scene != scene_) {
        scene_ = scene;
        out_ << "autoplay: pizza " << made_ + 1 << ": " << scene << std::endl;
        plan_ = PlanFor(scene);
        next_ = 0;
        progress_ = 0;
        stepStarted_ = sceneStarted_ = loopTime;
        // Has to be read on arrival, before the plan's steps earn the reward, or the expected sum
        // would count it twice.
        if (scene == scene_names::kMeetLayers) startCoins_ = SaveData::Instance().Coins;
    }
    // Ads that cover the game are closed as a child would; a new scene gets a
    // moment for what comes up with it (an ad shows a frame or two late).
    if (CloseAd(engine)) {
        // Time under an ad counts neither towards the stuck limit nor towards the wait of an
        // optional button.
        stepStarted_ = loopTime;
        return Status::NeedsFrame;
    }
    if (loopTime - sceneStarted_ < kSettleSeconds) return Status::NeedsFrame;
    if (next_ < plan_.size()) {
        const Step& step = plan_[next_];
        if (Run(step, engine, loopTime)) {
            if (step.kind == K::CoinsSaved) {
                // From here made_ includes this pizza, so the messages below print it without the
                // + 1 used earlier.
                made_++;
                out_ << "autoplay: pizza " << made_ << ": coins " << SaveData::Instance().Coins << " saved";
                // Printed with every pizza so a long run shows whether memory grows.
                if (long kb = ResidentMemoryKb(); kb >= 0) out_ << ", resident " << kb << " kB";
                out_ << std::endl;
                if (made_ >= pizzas_) {
                    out_ << "autoplay: coins " << SaveData::Instance().Coins << " saved after " << made_
                         << (made_ == 1 ? " pizza" : " pizzas") << std::endl;
                    finished_ = true;
                    return Status::Finished;
                }
            }
            next_++;
            // A count left over would mislead the next step: after the cheese taps, an olives
            // button that is not ready yet would pass as used up.
            progress_ = 0;
            stepStarted_ = loopTime;
        } else if (loopTime - stepStarted_ > kStuckSeconds) {
            // Counted from the step's start: taps that lead nowhere (every kind
            // locked) keep a gesture playing but never end the step.
            Stuck(scene, step);
            return Status::Failed;
        }
    } else if (loopTime - stepStarted_ > kStuckSeconds) {
        // The plan is empty or used up, and the scene was expected to change by itself; the wait
        // runs from the end of the last step, or from the scene's start if it had none.
        err_ << "autoplay: nothing to do in " << scene << " for " << kStuckSeconds << " s\n";
        out_ << "autoplay: stuck in " << scene << "\n";
        exitCode_ = 1;
        finished_ = true;
        return Status::Failed;
    }
    return Status::NeedsFrame;
}

}  // namespace pz
