#pragma once
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"

namespace pz::parts {

// The style guide's palette.
Color Hex(const char* rgb);
inline const char* kDarkText = "#5b3a29";
inline const char* kCream = "#fff6e5";

// Where a point given in a picture's own pixels (origin top left, y down)
// lies relative to the picture's middle, in canvas units (y up).
Vector3 PictureOffset(Vector2 pictureSize, float px, float py);
// The same for the full 1280x720 screen: a canvas point.
Vector3 ScreenPoint(float px, float py);

// A camera tagged "MainCamera" whose units are canvas pixels.
GameObject* MainCamera();
GameObject* MakeCanvas(int sortingOrder = 0);

// A picture of `size` at `at` (canvas units, relative to the parent).
Image* MakeImage(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size,
                 Vector3 at, bool catchesPointer = false);
Text* MakeText(const std::string& name, GameObject* parent, const std::string& text, int fontSize,
               Vector2 size, Vector3 at, const char* color, bool bold = false);

// A button drawn by its own picture; the label sits at `labelAt` (relative to
// the button). Every press plays `clickClip` on `sound`, then runs `onClick`.
inline const char* kClickSound = "sounds/click";
struct LabelStyle {
    std::string text;
    int fontSize = 36;
    Vector2 size;
    Vector3 at;
    const char* color = kDarkText;
    bool bold = true;
};
Button* MakeButton(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size, Vector3 at,
                   const LabelStyle& label, Ref<AudioSource> sound, std::function<void()> onClick,
                   const char* clickClip = kClickSound);

// A source for interface sounds (taps); not music.
AudioSource* MakeSoundEffects(const std::string& name = "Sfx", const std::string& clip = "");

// The looping background music with its keeper, placed before the source so a
// second copy removes itself before it can play.
GameObject* MakeMusic(const std::string& name = "Music");
inline const char* kMusicLoop = "sounds/music_loop";

}  // namespace pz::parts
