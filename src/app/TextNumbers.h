#pragma once
#include <cstdint>
#include <string>

namespace pz {

// Strict readers for numbers typed on the command line or in a script: the
// whole text must be the number, so "5s" or "1e999" is refused, not guessed.

// A finite number of seconds, 0 or more.
bool ParseSeconds(const std::string& text, double& out);
// Decimal digits only (no sign), at most `max`.
bool ParseWholeNumber(const std::string& text, std::uint64_t max, std::uint64_t& out);

}  // namespace pz
