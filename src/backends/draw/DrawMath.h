#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace pz {

// A rectangle in pixels with its top-left corner at (x, y), y down.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// What part of a picture a filled image draws, and where: the left `fill`
// part of the picture goes to the left `fill` part of the rectangle, cropped,
// not squashed. Nothing is drawn at fill 0.
struct FilledPart {
    PixelRect source;       // in the picture's pixels
    PixelRect destination;  // on the canvas
    bool visible = false;
};
FilledPart FillFromLeft(int pictureWidth, int pictureHeight, PixelRect destination, float fill);

// The largest rectangle of the picture's aspect (width / height) centred in `box`.
PixelRect FitInside(PixelRect box, float aspect);

// A colour as the renderer takes it: 0..255, rounded, out-of-range clamped.
struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
};
Rgba8 ToRgba8(Color c);
Color Multiply(Color a, Color b);

// How a button's pictures look: slightly darker and smaller while pressed,
// grey and see-through when it can't be used.
struct ButtonLook {
    Color tint = Color::white();  // multiplies the pictures' colours
    float scale = 1;              // about the button's middle
};
ButtonLook LookOfButton(bool pressed, bool interactable);

}  // namespace pz
