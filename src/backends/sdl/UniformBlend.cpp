#include "backends/sdl/UniformBlend.h"

#include <algorithm>
#include <cstddef>

namespace pz {

namespace {

// Every byte of a row becomes k + f(byte · ia), with k repeating every pixel.
// Sixteen bytes at a time with the constants spelt out, so the compiler turns
// the loop into vector code: a full 1280×720 canvas takes a fraction of a
// millisecond, where SDL's blit takes several.
template <class F>
void BlendRows(uint32_t* pixels, int pitch, PixelBox r, const uint8_t (&k)[4], unsigned ia, F f) {
    uint8_t kk[16];
    for (int j = 0; j < 16; ++j) kk[j] = k[j & 3];
    const uint16_t a = uint16_t(ia);
    const size_t n = size_t(r.w) * 4;
    for (int y = r.y; y < r.y + r.h; ++y) {
        uint8_t* p = reinterpret_cast<uint8_t*>(pixels + size_t(y) * size_t(pitch) + size_t(r.x));
        size_t i = 0;
        for (; i + 16 <= n; i += 16)
            for (size_t j = 0; j < 16; ++j) p[i + j] = uint8_t(kk[j] + f(uint16_t(p[i + j] * a)));
        for (; i < n; ++i) p[i] = uint8_t(kk[i & 15] + f(uint16_t(p[i] * a)));
    }
}

// The colour's bytes in memory order (blue, green, red, alpha on a little-endian machine).
void BytesOf(uint32_t argb, uint8_t (&out)[4]) {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&argb);
    for (int j = 0; j < 4; ++j) out[j] = b[j];
}

int AlphaByte() {
    const uint32_t probe = 0xff000000u;
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&probe);
    for (int j = 0; j < 4; ++j)
        if (b[j] == 0xff) return j;
    return 3;
}

}  // namespace

uint32_t ModulateColour(uint32_t c, Rgba8 t) {
    uint32_t a = (c >> 24) * t.a / 255, r = ((c >> 16) & 0xff) * t.r / 255, g = ((c >> 8) & 0xff) * t.g / 255,
             b = (c & 0xff) * t.b / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void BlendUniform(uint32_t* pixels, int width, int height, int pitch, PixelBox rect, uint32_t argb,
                  BlendRounding rounding) {
    if (!pixels) return;
    int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    int x1 = std::min(rect.x + std::max(rect.w, 0), width), y1 = std::min(rect.y + std::max(rect.h, 0), height);
    if (x1 <= x0 || y1 <= y0) return;
    PixelBox r{x0, y0, x1 - x0, y1 - y0};
    const unsigned a = argb >> 24;
    if (a == 0) return;
    if (a == 255) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            uint32_t* row = pixels + size_t(y) * size_t(pitch) + size_t(r.x);
            std::fill(row, row + r.w, argb);
        }
        return;
    }
    uint8_t s[4], k[4];
    BytesOf(argb, s);
    const int alpha = AlphaByte();
    const unsigned ia = 255 - a;
    if (rounding == BlendRounding::PixelAlpha) {
        for (int j = 0; j < 4; ++j) k[j] = uint8_t(((j == alpha ? 255u : s[j]) * a) >> 8);
        BlendRows(pixels, pitch, r, k, ia, [](uint16_t x) { return uint16_t(x >> 8); });
    } else {
        for (int j = 0; j < 4; ++j) k[j] = uint8_t(j == alpha ? a : s[j] * a / 255);
        // ⌊x / 255⌋ for every product of two bytes, without a division.
        BlendRows(pixels, pitch, r, k, ia, [](uint16_t x) { return uint16_t((x + 1 + (x >> 8)) >> 8); });
    }
}

}  // namespace pz
