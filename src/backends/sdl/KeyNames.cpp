#include "backends/sdl/KeyNames.h"

#include <cctype>

#include "platform/scene/KeyNames.h"

namespace pz {

std::string EngineKeyName(const std::string& windowKeyName) {
    std::string out;
    out.reserve(windowKeyName.size());
    for (unsigned char c : windowKeyName) out += char(std::tolower(c));
    if (out == "keypad enter") out = "enter";
    // A key the game has no name for would be a press that no script can send.
    return IsKeyName(out) ? out : std::string();
}

}  // namespace pz
