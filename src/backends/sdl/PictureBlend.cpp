#include "backends/sdl/PictureBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pz {

namespace {

// One pixel as SDL's per-pixel alpha blit rounds it: each byte
// (s·a >> 8) + (d·(255 − a) >> 8), the alpha byte as if s were 255; an opaque
// pixel replaces, a clear one leaves alone.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    const uint32_t ia = 255 - a, so = s | 0xff000000u;
    // Two channels to a word: blue and red, then green and alpha.
    const uint32_t rb = ((((so & 0x00ff00ffu) * a) >> 8) & 0x00ff00ffu) + ((((d & 0x00ff00ffu) * ia) >> 8) & 0x00ff00ffu);
    const uint32_t ag =
        (((((so >> 8) & 0x00ff00ffu) * a) >> 8) & 0x00ff00ffu) + (((((d >> 8) & 0x00ff00ffu) * ia) >> 8) & 0x00ff00ffu);
    return rb | (ag << 8);
}

#if defined(__SSE2__)
// Four pixels at a time, each byte widened to 16 bits; four clear pixels are
// skipped and four opaque ones stored, which most of a sprite's pixels are.
void BlendSpan(uint32_t* to, const uint32_t* from, int n) {
    const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(int(0xff000000u));
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0), full = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask), clear = _mm_cmpeq_epi32(alpha, zero);
        const int o = _mm_movemask_epi8(opaque), c = _mm_movemask_epi8(clear);
        if (c == 0xffff) continue;
        __m128i* out = reinterpret_cast<__m128i*>(to + i);
        if (o == 0xffff) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        auto half = [&](__m128i s16, __m128i d16) {
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
            __m128i so = _mm_or_si128(s16, alphaLanes);
            __m128i ia = _mm_sub_epi16(full, a);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(so, a), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, ia), 8));
        };
        __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        __m128i r = _mm_packus_epi16(lo, hi);
        r = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, r));
        r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
        _mm_storeu_si128(out, r);
    }
    for (; i < n; ++i) to[i] = Over(from[i], to[i]);
}
#else
void BlendSpan(uint32_t* to, const uint32_t* from, int n) {
    for (int i = 0; i < n; ++i) to[i] = Over(from[i], to[i]);
}
#endif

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
