// The game as the window draws it: the front end with SDL's software renderer
// on the offscreen driver at 1280×720, on a fresh run in its own data folder.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchScenes.h"
#include "app/Services.h"
#include "backends/sdl/SdlFrontend.h"
#include "platform/core/Engine.h"
#include "scenes/GameScenes.h"

namespace bench {

struct DrawnGame {
    pz::Engine engine;
    std::unique_ptr<pz::IFrontend> fe;  // none when no window could open

    // `services`: the ad networks and the rest, as the program has them.
    explicit DrawnGame(const std::string& dataName, bool services = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FreshRun();
        engine.SetDataFolder(DataFolder(dataName));
        if (services) pz::InstallServices(engine);
        pz::RegisterGameScenes(engine);
        pz::FrontendOptions o;
        o.assetsDir = PIZZA_ASSETS_DIR;
        std::string error;
        fe = pz::CreateSdlFrontend(o, error);
        if (!fe) return;
        fe->KeepPicturesIn(DataFolder(dataName) + "/picture-cache");  // as the program does
        engine.SetSystem(&fe->system());
        engine.render = [this] { fe->Render(engine); };
        engine.preloadTasks = [this](pz::Scene& s) { return fe->PreloadTasks(s); };
    }
    ~DrawnGame() {
        engine.render = nullptr;
        engine.preloadTasks = nullptr;
        engine.SetSystem(nullptr);
        fe.reset();
    }
    DrawnGame(const DrawnGame&) = delete;
    DrawnGame& operator=(const DrawnGame&) = delete;

    void Frame() {
        fe->PumpEvents(engine);
        engine.Step(1.0 / 60.0);
        fe->Present();
    }
};

}  // namespace bench
