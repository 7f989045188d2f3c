#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pz {

class Engine;
class ISystemServices;
class Scene;

struct FrontendOptions {
    std::string assetsDir;        // the game's assets/ folder
    std::string fontPath;         // empty: find one at run time
    bool fullscreen = false;
};

// What a window front end does for the frame loop. The engine never sees
// which one is in use; the app wires it in.
class IFrontend {
public:
    virtual ~IFrontend() = default;
    // Moves window events into the engine's input queues; false once the player closed the window.
    virtual bool PumpEvents(Engine& engine) = 0;
    // Draws the engine's current state (the engine's render hook calls this).
    virtual void Render(Engine& engine) = 0;
    // Shows the drawn frame; paced by the display's refresh.
    virtual void Present() = 0;
    // Writes the last drawn frame as a PNG; false with a log line on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Real seconds since the previous call (the frame's duration).
    virtual double FrameSeconds() = 0;
    // Screen sleep, opening addresses, quitting.
    virtual ISystemServices& system() = 0;
    // Work to prepare a scene during an asynchronous load (pictures to rasterise).
    virtual std::vector<std::function<void()>> PreloadTasks(Scene& scene) = 0;
    // A small window with a message the player must see even when the game
    // cannot start (launched from a desktop, nobody reads standard error).
    // Waits for it to be closed; front ends nobody looks at show nothing.
    virtual void Tell(const std::string& title, const std::string& message) { (void)title, (void)message; }
    // A folder of the player's where drawn pictures may be kept between runs
    // (a front end that rasterises them starts faster); none keep them by default.
    virtual void KeepPicturesIn(const std::string& folder) { (void)folder; }
};

}  // namespace pz
