#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/SdlWindow.h"
#include "support/HeadlessWorld.h"

namespace pz::test {

// A headless world with the real window front end wired in as the app wires
// it, drawing offscreen with a silent sound device.
class WindowWorld {
public:
    WindowWorld();
    ~WindowWorld();

    HeadlessWorld w;
    std::unique_ptr<SdlWindow> fe;

    // One frame as the app runs it: events, the engine's step (which draws), present.
    bool Frame(int frames = 1);
    void FrameSeconds(double seconds);
    // The last drawn frame at 1280×720.
    Pixels Shot();

    // Screen points (origin bottom left) and window points.
    Vector2 WindowPointOf(Vector2 screen) const;
    void PushMouse(Uint32 type, Vector2 windowPoint);
    void PushKey(Uint32 type, SDL_Keycode key);
    // Clicks an object's middle through SDL's own event queue.
    void ClickThroughSdl(const GameObject& go);

    // A new scene named `name` with a main camera (background `sky`) and a canvas.
    GameObject* SceneWithCanvas(const std::string& name, Color sky = {0.2f, 0.4f, 0.6f, 1});
};

// Reading pixels of a frame by screen point (origin bottom left).
uint32_t PixelAt(const Pixels& p, Vector2 screen);
struct Rgb {
    int r, g, b;
};
Rgb RgbOf(uint32_t argb);
bool Near(uint32_t argb, Rgb want, int tolerance = 12);
// Screen rectangle (origin bottom left) of an interface element.
Rect ScreenRectOf(const GameObject& go);
// How many different colours a rectangle holds, and the most common one.
int DistinctColours(const Pixels& p, const Rect& screenRect);
uint32_t CommonColour(const Pixels& p, const Rect& screenRect);

}  // namespace pz::test
