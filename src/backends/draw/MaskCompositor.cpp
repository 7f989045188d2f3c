/*
 * Cuts a sprite's alpha by the masks lying over it. Each placement becomes an affine map from
 * pixels to the shared space; chaining the sprite's map with a mask's inverse tells which mask
 * pixel lies under a sprite pixel. All masks are first gathered into one coverage buffer, which is
 * then applied to the sprite once, so overlapping masks don't cut twice.
 */
#include "backends/draw/MaskCompositor.h"

#include <algorithm>
#include <cmath>

namespace pz {

Affine2 Affine2::Then(const Affine2& n) const {
    // The matrix product next × this, so a point goes through this map first; swapping the two
    // gives a different map once turns or offsets are involved.
    return {n.a * a + n.b * c, n.a * b + n.b * d, n.c * a + n.d * c, n.c * b + n.d * d,
            n.a * tx + n.b * ty + n.tx, n.c * tx + n.d * ty + n.ty};
}

bool Affine2::Inverse(Affine2& out) const {
    float det = a * d - b * c;
    // Written this way round so that a NaN determinant is refused too. On false, `out` is left
    // untouched.
    if (!(std::fabs(det) > 1e-12f)) return false;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    out = {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
    return true;
}

Affine2 RasterToSpace(const Placement& p, int rasterW, int rasterH) {
    float w = float(std::max(1, rasterW)), h = float(std::max(1, rasterH));
    // Pixel grid to the picture's own space (centred, y up).
    Affine2 local{p.size.x / w, 0, 0, -p.size.y / h, -p.size.x * 0.5f, p.size.y * 0.5f};
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    float cs = std::cos(p.angle * kDeg), sn = std::sin(p.angle * kDeg);
    Affine2 turn{cs, -sn, sn, cs, p.center.x, p.center.y};
    return local.Then(turn);
}

void ApplyMasks(Pixels& sprite, const Placement& spritePlacement, const std::vector<MaskShape>& masks,
                MaskInteraction mode) {
    if (mode == MaskInteraction::None || sprite.width <= 0 || sprite.height <= 0) return;
    const int W = sprite.width, H = sprite.height;
    // Starts at zero, so with no masks VisibleInsideMask clears the whole sprite and
    // VisibleOutsideMask leaves it as it was.
    std::vector<uint8_t> cover(size_t(W) * size_t(H), 0);
    Affine2 spriteToSpace = RasterToSpace(spritePlacement, W, H);
    Affine2 spaceToSprite;
    // A sprite squashed flat has no inverse; the bounds below then stay at the full picture.
    bool canBound = spriteToSpace.Inverse(spaceToSprite);

    for (const MaskShape& m : masks) {
        int mw = m.picture ? m.picture->width : std::max(1, m.rasterW);
        int mh = m.picture ? m.picture->height : std::max(1, m.rasterH);
        if (mw <= 0 || mh <= 0) continue;
        Affine2 maskToSpace = RasterToSpace(m.placement, mw, mh), spaceToMask;
        if (!maskToSpace.Inverse(spaceToMask)) continue;  // a mask squashed flat covers nothing
        Affine2 toMask = spriteToSpace.Then(spaceToMask);

        // Only the sprite pixels under the mask's corners need a look.
        int x0 = 0, y0 = 0, x1 = W, y1 = H;
        if (canBound) {
            Affine2 maskToSprite = maskToSpace.Then(spaceToSprite);
            float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
            for (Vector2 c : {Vector2{0, 0}, Vector2{float(mw), 0}, Vector2{0, float(mh)}, Vector2{float(mw), float(mh)}}) {
                Vector2 q = maskToSprite(c);
                minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
                minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
            }
            // One pixel of margin on each side absorbs float error at the edges; the exact test is
            // made per pixel below.
            x0 = std::max(0, int(std::floor(minX)) - 1);
            y0 = std::max(0, int(std::floor(minY)) - 1);
            x1 = std::min(W, int(std::ceil(maxX)) + 1);
            y1 = std::min(H, int(std::ceil(maxY)) + 1);
        }
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Sampled at the pixel's middle, hence the halves; floor rather than a plain cast
                // keeps -0.3 from landing in mask column 0.
                Vector2 q = toMask({float(x) + 0.5f, float(y) + 0.5f});
                int mx = int(std::floor(q.x)), my = int(std::floor(q.y));
                if (mx < 0 || my < 0 || mx >= mw || my >= mh) continue;
                uint8_t a = m.picture ? m.picture->Alpha(mx, my) : 255;
                uint8_t& c = cover[size_t(y) * size_t(W) + size_t(x)];
                // The strongest mask wins rather than the sum, so overlapping soft edges can't
                // overflow the byte.
                c = std::max(c, a);
            }
    }
    for (size_t i = 0; i < cover.size(); ++i) {
        uint32_t px = sprite.argb[i];
        uint32_t a = px >> 24;
        uint32_t keep = mode == MaskInteraction::VisibleInsideMask ? cover[i] : 255u - cover[i];
        // Adding 127 rounds to the nearest: alpha 200 with keep 200 gives 157, where plain
        // division gives 156. The colour bits stay as they are, since alpha is straight.
        a = (a * keep + 127) / 255;
        sprite.argb[i] = (px & 0x00ffffffu) | (a << 24);
    }
}

}  // namespace pz
