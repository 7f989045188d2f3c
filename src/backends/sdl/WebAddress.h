#pragma once
#include <string>

namespace pz {

// Only web pages may be handed to the system's opener: an http or https
// address with a host, no spaces or control characters, of sane length.
// Anything else (file:, javascript:, a program name, an option) is refused.
bool IsWebAddress(const std::string& url);

}  // namespace pz
