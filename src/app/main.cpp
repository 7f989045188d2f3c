#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "app/Services.h"
#include "platform/Frontend.h"

#if defined(PIZZA_HAS_WINDOW) && __has_include("backends/sdl/SdlFrontend.h")
#include "backends/sdl/SdlFrontend.h"
#define PIZZA_WITH_SDL 1
#endif

int main(int argc, char** argv) {
    pz::Options options;
    std::string error;
    switch (pz::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        case pz::ParseResult::Help:
            std::fputs(pz::UsageText().c_str(), stdout);
            return pz::kExitOk;
        case pz::ParseResult::Error:
            std::fprintf(stderr, "pizza-game: %s\n%s", error.c_str(), pz::UsageText().c_str());
            return pz::kExitUsage;
        case pz::ParseResult::Run:
            break;
    }

    std::unique_ptr<pz::IFrontend> frontend;
    if (!options.headless) {
#ifdef PIZZA_WITH_SDL
        pz::FrontendOptions window;
        window.assetsDir = pz::AssetsFolder();
        window.fullscreen = options.fullscreen;
        frontend = pz::CreateSdlFrontend(window, error);
        if (!frontend) std::fprintf(stderr, "pizza-game: no window (%s); running headless\n", error.c_str());
#else
        std::fputs("pizza-game: this build has no window; running headless\n", stderr);
#endif
    }
    return pz::RunGame(options, frontend.get());
}
