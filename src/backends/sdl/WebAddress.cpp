#include "backends/sdl/WebAddress.h"

#include "platform/services/WebLinks.h"

namespace pz {

// The window opens what the game's own link rule allows, and nothing else.
bool IsWebAddress(const std::string& url) { return WebLinks::IsOpenable(url); }

}  // namespace pz
