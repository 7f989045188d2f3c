#pragma once
#include <functional>
#include <string>

#include "pizza/PizzaHome.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"
#include "scenes/SceneParts.h"
#include "state/SceneNames.h"

// Pieces the pizza chain's scenes share, in the kitchen's style.
namespace pz::parts {

// The loading screen: hidden until shown, it covers the whole screen (and
// catches every tap), with a turning pizza, "Loading..." and the bar.
struct LoadingScreenParts {
    GameObject* panel = nullptr;
    Image* fill = nullptr;
};
LoadingScreenParts MakeLoadingScreen(GameObject* canvas, const std::string& pizzaSprite = "art/pizza_margherita_baked");

// A pill button from one of the pill pictures, its label across the
// picture's label area (x `labelLeft`..`labelRight` of its own width).
Button* MakePillButton(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size,
                       Vector3 at, const std::string& label, float labelLeft, float labelRight,
                       Ref<AudioSource> sound, std::function<void()> onClick, int fontSize = 36,
                       const char* clickClip = kClickSound);

// The coin balance: a pill with a coin and the number; returns the number's label.
Text* MakeCoinCounter(GameObject* parent, Vector3 at);

// A dialog over a dimmed screen that keeps taps from what is under it: the
// panel picture with its title; hidden until shown. Its round close button
// (top right, "CloseButton") hides it again. Returns the dialog's root.
GameObject* MakeDialog(const std::string& name, GameObject* canvas, const std::string& title, Ref<AudioSource> sound);
inline constexpr Vector2 kDialogSize{680, 440};

// The way home from a pizza screen: a house button in the top left corner
// that asks first ("Go home?" with a house and the pizza to stay with), and
// Escape or the phone's back key, which close the open dialog or go back one
// screen (`backStep`; asking "Go back?" when work would be lost).
// `stayPicture` is the pizza the child would leave.
GameObject* MakeHomeWay(GameObject* canvas, Ref<AudioSource> sound, const LoadingScreenParts& loading,
                        const std::string& stayPicture, std::function<PizzaHome::Step()> backStep);
inline constexpr Vector2 kHomeButtonSize{112, 112};

// Back to the screen `scene`, asking first once the child has started
// `station` (its started()).
template <class Station>
std::function<PizzaHome::Step()> BackTo(const char* scene, Station* station) {
    return [scene, s = Ref<Station>(station)] { return PizzaHome::Step{scene, {}, s && s->started()}; };
}

}  // namespace pz::parts
