#pragma once
#include <string>

namespace pz {

// The engine's name for a key from the window system's key name: lower case
// ("Escape" → "escape", "A" → "a", "F11" → "f11", "Left Shift" → "left shift");
// the keypad's Enter is "enter". Empty for a key that is not in KeyNames()
// (platform/KeyNames.h).
std::string EngineKeyName(const std::string& windowKeyName);

}  // namespace pz
