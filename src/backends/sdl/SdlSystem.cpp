#include "backends/sdl/SdlSystem.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "backends/sdl/WebAddress.h"
#include "platform/core/Log.h"
#include "platform/services/System.h"

namespace pz {

namespace {
// An address as it may be shown in the log: no control characters, not endless.
std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s.substr(0, 200)) out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    return s.size() > 200 ? out + "…" : out;
}
}  // namespace

namespace {

// SDL hands an address to xdg-open and cannot tell when that is missing; we look for it first.
bool HasWebOpener() {
#ifdef __linux__
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t from = 0; from <= dirs.size();) {
        size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        std::string dir = dirs.substr(from, to - from);
        if (!dir.empty() && access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
        from = to + 1;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

SdlSystem::SdlSystem()
    : opener([](const std::string& url) {
          if (!HasWebOpener()) return SDL_SetError("no program to open web pages (xdg-open) is installed");
          return SDL_OpenURL(url.c_str());
      }) {}

void SdlSystem::SetScreenSleep(bool neverSleep) {
    neverSleep_ = neverSleep;
    if (neverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlSystem::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("not opening '" + Printable(url) + "': only http and https addresses are opened");
        return;
    }
    if (opener && opener(url) != 0) {
        Debug::LogWarning("could not open '" + Printable(url) + "': " + SDL_GetError());
        Application::OpenFailed(url);
    }
}

}  // namespace pz
