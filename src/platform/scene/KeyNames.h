#pragma once
#include <span>
#include <string>
#include <string_view>

namespace pz {

// The names the game knows keys by, as Input::GetKeyUp takes them: lower case,
// words spaced ("escape", "a", "7", "f11", "left shift", "pageup"). The window
// reports only these, and a script may send only these, so a misspelt key is
// an error rather than a press nobody hears.
std::span<const std::string_view> KeyNames();
bool IsKeyName(std::string_view name);

}  // namespace pz
