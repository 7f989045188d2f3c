#pragma once
#include <functional>
#include <string>
#include <vector>

#include "backends/draw/Markup.h"

namespace pz {

// A piece of one run placed on a line, `x` pixels from the line's start.
struct LayoutPiece {
    size_t run = 0;
    std::string text;
    int x = 0;
    int width = 0;
};

struct LayoutLine {
    std::vector<LayoutPiece> pieces;
    int width = 0;
};

// Width in pixels of a piece of text as the font draws it.
using MeasureText = std::function<int(const std::string&)>;

// Breaks runs into lines no wider than `maxWidth` (0 or less: no wrapping).
// Lines break at spaces and at '\n'; a word wider than a line is broken
// between characters. Spaces at a wrap are dropped.
std::vector<LayoutLine> LayoutText(const std::vector<TextRun>& runs, int maxWidth, const MeasureText& measure);

}  // namespace pz
