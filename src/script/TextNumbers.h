#pragma once
#include <cstdint>
#include <string>

namespace pz {

// Strict readers for numbers typed on the command line or in a script: the
// whole text must be the number, plain decimal, so "5s", "1e3", "0x10" or
// "inf" is refused, not guessed. Nothing here throws.

// The most seconds a wait or a run may ask for: a week of game time. A longer
// number is a typo, and 1e308 would never end.
inline constexpr double kMostSeconds = 7 * 24 * 3600;

// Decimal seconds ("3", "0.25", ".5"), from 0 to kMostSeconds.
bool ParseSeconds(const std::string& text, double& out);
// Decimal digits only (no sign), at most `max`.
bool ParseWholeNumber(const std::string& text, std::uint64_t max, std::uint64_t& out);
// Decimal with an optional leading '-' ("-3", "12.5"), from -limit to limit.
// Read straight into a float, so the shortest text of a float gives it back exactly.
bool ParseSignedDecimal(const std::string& text, float limit, float& out);

}  // namespace pz
