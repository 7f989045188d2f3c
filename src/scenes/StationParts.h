#pragma once
#include <string>
#include <vector>

#include "frame/GameTutorial.h"
#include "pizza/HintHand.h"
#include "pizza/PizzaKinds.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"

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

// A picture that may start hidden.
Image* Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size, Vector3 at,
               bool shown = true);
// A drop target: a trigger of `size` with a tag.
void Target(GameObject* go, const char* tag, Vector2 size);
// Something a child drags: its picture catches the finger, a collider over it
// meets the targets, and it breathes while it waits.
GameObject* Draggable(Image* img, Ref<AudioSource> pickUp);

// A pour into a bowl or pan whose opening is at the player's origin: the
// container comes in from the left (dir -1) or the right (1) and tips, its
// stream (if any) runs while a pile grows in the opening, then it tips back.
struct Pour {
    const char* state;
    float length;  // seconds, the step's own length
    int dir;
    const char* container;
    Vector2 size;
    float tilt;  // degrees
    const char* stream;  // none: the contents drop in
    Vector2 streamSize;
    const char* pile;
    Vector2 pileSize;
};
void AddPour(Animator* player, const Pour& pour);

// One picture per pizza kind, in kind order: cut dough, sauce, baked, tray.
std::vector<Sprite> PerKind(std::string (PizzaKindArt::*part)() const);
// The cutter in each kind's shape.
std::string CutterOf(const PizzaKindArt& kind);
std::vector<Sprite> Cutters();

// Reports message `message` of `tutorial` when the object it sits on is hidden
// (a dragged item consumed by a drop).
void ReportWhenHidden(GameObject* go, GameTutorial* tutorial, int message);

}  // namespace pz::stations
