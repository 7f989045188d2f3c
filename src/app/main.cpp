/*
 * Hands the arguments, without the program's name, to RunProgram, with a window maker that is set
 * only when the SDL frontend is built in.
 */
#include <string>
#include <vector>

#include "app/Program.h"
#include "platform/services/Frontend.h"

#if defined(PIZZA_HAS_WINDOW) && __has_include("backends/sdl/SdlFrontend.h")
#include "backends/sdl/SdlFrontend.h"
#define PIZZA_WITH_SDL 1
#endif

int main(int argc, char** argv) {
    pz::WindowMaker window;
#ifdef PIZZA_WITH_SDL
    window = pz::CreateSdlFrontend;
#endif
    return pz::RunProgram(std::vector<std::string>(argv + 1, argv + argc), window);
}
