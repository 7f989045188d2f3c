#include "backends/sdl/SdlSystem.h"

#include <SDL.h>

#include "backends/sdl/WebAddress.h"
#include "platform/core/Log.h"

namespace pz {

namespace {
// An address as it may be shown in the log: no control characters, not endless.
std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s.substr(0, 200)) out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
    return s.size() > 200 ? out + "…" : out;
}
}  // namespace

SdlSystem::SdlSystem() : opener([](const std::string& url) { return SDL_OpenURL(url.c_str()); }) {}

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
    if (opener && opener(url) != 0)
        Debug::LogWarning("could not open '" + Printable(url) + "': " + SDL_GetError());
}

}  // namespace pz
