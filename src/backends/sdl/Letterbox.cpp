/*
 * Fits the canvas into a window and maps points both ways with the result. Both mappings turn y
 * over, because the window counts down from the top and the engine up from the bottom. They need
 * the canvas size that the box was computed with.
 */
#include "backends/sdl/Letterbox.h"

#include <algorithm>

namespace pz {

Letterbox ComputeLetterbox(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0 || canvasWidth <= 0 || canvasHeight <= 0) {
        box.scale = 0;  // a minimised window: nothing is on screen
        return box;
    }
    // The tighter side decides: 1920×1200 for 1280×720 gives min(1.5, 1.67) = 1.5, a canvas of
    // 1920×1080 and bars of 60 above and below.
    box.scale = std::min(float(windowWidth) / float(canvasWidth), float(windowHeight) / float(canvasHeight));
    box.width = float(canvasWidth) * box.scale;
    box.height = float(canvasHeight) * box.scale;
    box.offsetX = (float(windowWidth) - box.width) * 0.5f;
    box.offsetY = (float(windowHeight) - box.height) * 0.5f;
    return box;
}

MappedPoint WindowToScreen(const Letterbox& box, float windowX, float windowY, int canvasWidth, int canvasHeight) {
    MappedPoint out;
    // Also keeps the zero scale of a minimised window out of the divisions below.
    if (box.scale <= 0) return out;
    float cx = (windowX - box.offsetX) / box.scale;
    float cy = (windowY - box.offsetY) / box.scale;
    // Tested before clamping, after which every point would seem inside.
    out.inside = cx >= 0 && cy >= 0 && cx <= float(canvasWidth) && cy <= float(canvasHeight);
    cx = std::clamp(cx, 0.0f, float(canvasWidth));
    cy = std::clamp(cy, 0.0f, float(canvasHeight));
    out.screen = {cx, float(canvasHeight) - cy};
    return out;
}

Vector2 ScreenToWindow(const Letterbox& box, Vector2 screen, int canvasHeight) {
    return {box.offsetX + screen.x * box.scale, box.offsetY + (float(canvasHeight) - screen.y) * box.scale};
}

}  // namespace pz
