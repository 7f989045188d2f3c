#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/scene/InputDriver.h"

namespace pz {

class Engine;
class GameObject;

// The game playing itself, the way a child would: one plan of steps per scene
// of the pizza chain (taps, drags onto the tagged targets, 34 spoon strokes,
// ten bites), carried out through the engine's pointer routing a frame at a
// time. It prints "autoplay: pizza K: SCENE" as each scene is reached,
// "autoplay: pizza K: coins N saved, resident M kB" as each pizza's reward is
// on disk (the memory is left out where /proc is missing) and, at the end,
// "autoplay: coins N saved after K pizzas". `pizzas` pizzas are made in a row, home
// and back, each with the next kind that is open. The frame loop calls
// BeforeFrame once before each frame, as it does a script.
class Autoplay {
public:
    enum class Status { NeedsFrame, Finished, Failed };
    // Longest a step may wait for what it needs before the run counts as stuck.
    static constexpr double kStuckSeconds = 60;
    static constexpr int kSpoonStrokesMax = 60;
    static constexpr double kSettleSeconds = 0.3;

    Autoplay(int pizzas, std::ostream& out, std::ostream& err);

    // `loopTime` is the game-loop seconds run so far.
    Status BeforeFrame(Engine& engine, double loopTime);
    int exitCode() const { return exitCode_; }
    bool finished() const { return finished_; }
    int pizzasMade() const { return made_; }

    struct Step {
        enum class Kind {
            Click,          // a tap on `path` once it is shown (and can be pressed)
            ClickIfShown,   // the same when it shows within a few seconds, else nothing
            ClickTimes,     // `count` taps on `path`, each once it shows again
            ClickWhileOpen, // taps on the button `path` until it can no longer be pressed
            ClickEach,      // a tap on each shown child of `path` that takes one
            Drag,           // `path` dragged onto `target`
            DragEach,       // each shown draggable child of `path` dragged onto `target`
            StrokeUntil,    // `path` dragged onto `target` again and again until `until` shows
            ChooseKind,     // the kind for this pizza on the pizza choice
            CoinsSaved,     // the reward in memory and in the save file
        };
        Step(Kind k, std::string p = {}, std::string t = {}, std::string u = {}, int c = 1)
            : kind(k), path(std::move(p)), target(std::move(t)), until(std::move(u)), count(c) {}
        Kind kind;
        std::string path, target, until;
        int count = 1;
    };

private:
    std::vector<Step> PlanFor(const std::string& scene) const;
    // True when the step is over; may queue a gesture.
    bool Run(const Step& step, Engine& engine, double loopTime);
    bool Tap(GameObject& go);
    void DragGesture(GameObject& from, GameObject& to);
    bool CloseAd(Engine& engine);
    void Stuck(const std::string& scene, const Step& step);
    std::string Describe(const Step& step) const;

    int pizzas_;
    std::ostream& out_;
    std::ostream& err_;
    int made_ = 0;
    int exitCode_ = 0;
    bool finished_ = false;

    std::string scene_;
    std::vector<Step> plan_;
    size_t next_ = 0;
    double stepStarted_ = 0;
    double sceneStarted_ = 0;
    int progress_ = 0;  // taps or strokes made in the current step
    int startCoins_ = 0;
    InputDriver input_;  // the gesture being played, one event a frame
};

}  // namespace pz
