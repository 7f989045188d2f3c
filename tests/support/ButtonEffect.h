#pragma once
#include <functional>
#include <memory>
#include <string>

#include "support/HeadlessWorld.h"

namespace pz::test {

// What pops in when a scene opens has come by then.
constexpr double kSettleSeconds = 1;

// Makes the same world each time: a scene loaded (and whatever a test shows
// first), so two of them run alike frame by frame.
using WorldMaker = std::function<std::unique_ptr<HeadlessWorld>()>;

// What one tap on a button did. A listener count passes for a button whose
// listeners do nothing, so the tap is played and its effect looked at: the
// same world is run twice, once with the tap and once without, and what the
// player sees (the scene, every object's state, texts, pictures, places), the
// addresses opened, the clocks' scale and the files written are compared
// after `afterSeconds`. A tween or a timer runs alike in both, so only what
// the tap caused differs.
struct ButtonEffect {
    bool found = false;    // the path names a button
    bool onTop = false;    // the topmost graphic under its middle belongs to it
    bool sound = false;    // a sound started that the run without the tap lacks
    bool changed = false;  // the two runs differ in what the player sees
    std::string seen;      // the first difference, for a failure message
};
// `beforeTap` (when set) runs in both worlds once they have settled: it may
// show the panel the button sits on.
ButtonEffect TapAndCompare(const WorldMaker& make, const std::string& path,
                           const std::function<void(HeadlessWorld&)>& beforeTap = {}, double afterSeconds = 1.5);

// The topmost graphic under the object's middle belongs to its button.
bool OnTop(HeadlessWorld& w, const GameObject& go);

// The state compared, one line per fact, sounds left out.
std::string WhatThePlayerSees(HeadlessWorld& w);

}  // namespace pz::test
