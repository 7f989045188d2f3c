#include "backends/sdl/KeyNames.h"

#include <cctype>

namespace pz {

std::string EngineKeyName(const std::string& windowKeyName) {
    std::string out;
    out.reserve(windowKeyName.size());
    for (unsigned char c : windowKeyName) out += char(std::tolower(c));
    if (out == "keypad enter") return "enter";
    return out;
}

}  // namespace pz
