#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace pz {

// Input repeated in an error message, safe to print on a terminal: control
// bytes become \n, \r, \t or \xNN, and anything past kEchoLimit bytes is cut
// (never inside a UTF-8 character) and marked with "...".
inline constexpr std::size_t kEchoLimit = 200;
std::string Echo(std::string_view input);
// One byte as Echo writes it: control bytes escaped, the rest as they are.
void AppendEscaped(std::string& out, unsigned char c);
// The same cut without the escapes, for text that is quoted by QuoteText.
std::string CutForEcho(std::string_view input);

}  // namespace pz
