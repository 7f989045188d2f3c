/*
 * Looks for parts of a picture that can be drawn without blending: an opaque block, or one colour
 * all over. Both searches only read the pixels and keep no state, and a null or zero-sized picture
 * gives the empty result. Ranges are half-open, so x1 and y1 lie one past the last pixel tested.
 */
#include "backends/sdl/SolidRegion.h"

#include <algorithm>

namespace pz {

namespace {
bool Opaque(const uint32_t* px, int pitch, int x, int y) { return (px[size_t(y) * size_t(pitch) + size_t(x)] >> 24) == 0xff; }

bool RowOpaque(const uint32_t* px, int pitch, int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
        if (!Opaque(px, pitch, x, y)) return false;
    return true;
}
bool ColumnOpaque(const uint32_t* px, int pitch, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        if (!Opaque(px, pitch, x, y)) return false;
    return true;
}
}  // namespace

PixelBox SolidInterior(const uint32_t* px, int w, int h, int pitch) {
    if (!px || w <= 0 || h <= 0) return {};
    // Step inwards from the edges until a block's rim is opaque all round
    // (rounded corners need a few steps), then make sure it has no holes.
    const int limit = std::min(w, h) / 4;
    // Single steps up to 8, then every second inset: a 100×40 picture has limit 10 and tries 0 to
    // 8, then 10. The first rim that passes is the largest among those tried.
    for (int inset = 0; inset <= limit; inset += inset < 8 ? 1 : 2) {
        int x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
        if (x1 - x0 < 8 || y1 - y0 < 8) break;
        if (!RowOpaque(px, pitch, y0, x0, x1) || !RowOpaque(px, pitch, y1 - 1, x0, x1) ||
            !ColumnOpaque(px, pitch, x0, y0, y1) || !ColumnOpaque(px, pitch, x1 - 1, y0, y1))
            continue;
        // A hole ends the search with an empty box; smaller blocks are not tried.
        for (int y = y0 + 1; y < y1 - 1; ++y)
            if (!RowOpaque(px, pitch, y, x0, x1)) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    return {};
}

std::optional<uint32_t> UniformColour(const uint32_t* px, int w, int h, int pitch) {
    if (!px || w <= 0 || h <= 0) return std::nullopt;
    const uint32_t first = px[0];
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(y) * size_t(pitch);
        for (int x = 0; x < w; ++x)
            if (row[x] != first) return std::nullopt;
    }
    return first;
}

}  // namespace pz
