#include "backends/sdl/PictureBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace pz {

namespace {

// One pixel as SDL's per-pixel alpha blit rounds it: each byte
// (s·a >> 8) + (d·(255 − a) >> 8), the alpha byte as if s were 255.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    const uint32_t ia = 255 - a;
    s |= 0xff000000u;
    // Two channels at a time: red and blue, then alpha and green.
    uint32_t rb = (((s & 0x00ff00ffu) * a) >> 8 & 0x00ff00ffu) + (((d & 0x00ff00ffu) * ia) >> 8 & 0x00ff00ffu);
    uint32_t ag = ((((s >> 8) & 0x00ff00ffu) * a) >> 8 & 0x00ff00ffu) + ((((d >> 8) & 0x00ff00ffu) * ia) >> 8 & 0x00ff00ffu);
    return rb | (ag << 8);
}

void BlendSpan(uint32_t* to, const uint32_t* from, int n) {
    for (int i = 0; i < n; ++i) to[i] = Over(from[i], to[i]);
}

}  // namespace

void BlendPicture(uint32_t* canvas, int width, int height, int pitch, PixelBox clip, const PictureRows& pic,
                  int x, int y, bool opaque) {
    if (!canvas || !pic.pixels) return;
    int x0 = std::max({x, clip.x, 0}), y0 = std::max({y, clip.y, 0});
    int x1 = std::min({x + pic.width, clip.x + clip.w, width}), y1 = std::min({y + pic.height, clip.y + clip.h, height});
    if (x1 <= x0 || y1 <= y0) return;
    // The opaque inside in canvas columns, clipped like the rest.
    const PixelBox& in = pic.solid;
    int inX0 = std::clamp(x + in.x, x0, x1), inX1 = std::clamp(x + in.x + in.w, x0, x1);
    if (in.w <= 0 || in.h <= 0) inX0 = inX1 = x0;
    for (int cy = y0; cy < y1; ++cy) {
        // Both from the clipped left edge: canvas column x0 is picture column x0 − x.
        uint32_t* to = canvas + size_t(cy) * size_t(pitch) + size_t(x0);
        const uint32_t* from = pic.pixels + size_t(cy - y) * size_t(pic.pitch) + size_t(x0 - x);
        if (opaque) {
            std::memcpy(to, from, size_t(x1 - x0) * 4);
            continue;
        }
        int py = cy - y;
        if (py < in.y || py >= in.y + in.h || inX1 <= inX0) {
            BlendSpan(to, from, x1 - x0);
            continue;
        }
        int a = inX0 - x0, b = inX1 - x0;
        BlendSpan(to, from, a);
        std::memcpy(to + a, from + a, size_t(b - a) * 4);
        BlendSpan(to + b, from + b, x1 - x0 - b);
    }
}

}  // namespace pz
