#pragma once
#include <string>
#include <vector>

#include "frame/GameTutorial.h"
#include "pizza/PizzaKinds.h"
#include "pizza/HintHand.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/UI.h"

// Pieces the three kitchen stations share: the loading screen, the tutorial
// strip, the pointing hand, step sounds, sparkles and animation players.
namespace pz::stations {

// Sounds of the kitchen (the front end makes them).
inline const char* kPourSound = "sounds/pour";
inline const char* kSizzleSound = "sounds/sizzle";
inline const char* kStirSound = "sounds/whoosh";
inline const char* kDoneSound = "sounds/ding";
inline const char* kBiteSound = "sounds/chomp";
inline const char* kCoinSound = "sounds/coin";

// A source that plays `clip` once per Play (lengths are for the headless clock).
AudioSource* MakeStepSound(const std::string& name, GameObject* parent, const char* clip, float seconds = 1);

// The little burst of sparkles when a step is done, at `at` under `parent`.
ParticleSystem* MakeSparkle(GameObject* parent, Vector3 at);

// The tutorial strip at the top of the screen with one message per text.
GameTutorial* MakeTutorial(GameObject* canvas, const std::vector<std::string>& messages);

// The pointing hand on its own canvas above everything.
HintHand* MakeHintHand();

// A hidden object under `parent` at `at` with an animation player.
Animator* MakePlayer(const std::string& name, GameObject* parent, Vector3 at);

// Keys for a clip track (times in seconds).
using Keys = std::vector<AnimationTrack::Key>;
inline AnimationTrack::Key K(float time, Vector3 value) { return {time, value, {}}; }
AnimationTrack Track(const std::string& path, AnimationTrack::Property property, Keys keys);
AnimationTrack Show(const std::string& path, std::vector<std::pair<float, bool>> steps);

// One picture per pizza kind, in kind order: cut dough, sauce, baked, tray.
std::vector<Sprite> PerKind(std::string (PizzaKindArt::*part)() const);
// The cutter in each kind's shape.
std::string CutterOf(const PizzaKindArt& kind);
std::vector<Sprite> Cutters();

// Reports message `message` of `tutorial` when the object it sits on is hidden
// (a dragged item consumed by a drop).
void ReportWhenHidden(GameObject* go, GameTutorial* tutorial, int message);

}  // namespace pz::stations
