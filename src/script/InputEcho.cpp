/*
 * Shortens input and escapes its control bytes for use in messages; Echo cuts first and escapes
 * after, so its output can exceed kEchoLimit.
 */
#include "script/InputEcho.h"

#include <cstdio>

namespace pz {

std::string CutForEcho(std::string_view input) {
    if (input.size() <= kEchoLimit) return std::string(input);
    // If byte 200 continues a character begun at 199, the cut moves to 199.
    std::size_t cut = kEchoLimit;
    // Back up over continuation bytes to the start of the character that would be split.
    while (cut > 0 && (static_cast<unsigned char>(input[cut]) & 0xC0) == 0x80) --cut;
    return std::string(input.substr(0, cut)) + "...";
}

void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
            } else {
                out += char(c);
            }
    }
}

// Unsigned bytes keep UTF-8 above the control range, so it passes through unchanged.
std::string Echo(std::string_view input) {
    std::string out;
    for (unsigned char c : CutForEcho(input)) AppendEscaped(out, c);
    return out;
}

}  // namespace pz
