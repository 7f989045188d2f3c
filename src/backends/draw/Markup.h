#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pz {

// A stretch of label text in one colour.
struct TextRun {
    std::string text;
    bool hasColor = false;  // false: the label's own colour
    Color color;
    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. Understood: <color=#rrggbb>…</color> and
// <color=#rrggbbaa>…</color> (quotes around the value allowed), nested. A tag
// that is not understood, has a bad colour, or has no partner stays in the
// text as it was written, so bad markup reads as plain text.
std::vector<TextRun> ParseColorMarkup(const std::string& text);

}  // namespace pz
