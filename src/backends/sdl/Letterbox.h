#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Camera.h"

namespace pz {

// Where the 1280×720 canvas sits in a window of any size: scaled to fit,
// centred, with black bars on the two sides that are too long.
struct Letterbox {
    float scale = 1;            // window pixels per canvas pixel
    float offsetX = 0, offsetY = 0;  // top-left corner of the canvas in the window
    float width = 0, height = 0;     // size of the canvas in the window
};

Letterbox ComputeLetterbox(int windowWidth, int windowHeight, int canvasWidth = Screen::width,
                           int canvasHeight = Screen::height);

// A window point (pixels, origin top left) as a screen point of the engine
// (canvas pixels, origin bottom left). Points in the bars are clamped to the
// canvas edge and reported as outside.
struct MappedPoint {
    Vector2 screen;
    bool inside = false;
};
MappedPoint WindowToScreen(const Letterbox& box, float windowX, float windowY, int canvasWidth = Screen::width,
                           int canvasHeight = Screen::height);
// The reverse, for placing synthetic events over an object.
Vector2 ScreenToWindow(const Letterbox& box, Vector2 screen, int canvasHeight = Screen::height);

}  // namespace pz
