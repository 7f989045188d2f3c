#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Rendering.h"

namespace pz {

// A picture in memory: 0xAARRGGBB words, straight alpha, rows top to bottom.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    uint8_t Alpha(int x, int y) const { return uint8_t(argb[size_t(y) * size_t(width) + size_t(x)] >> 24); }
};

// Where a picture lies in a shared 2D space (y up): its middle, its size
// (negative to mirror), and its turn in degrees, anticlockwise.
struct Placement {
    Vector2 center;
    Vector2 size{1, 1};
    float angle = 0;
    bool operator==(const Placement&) const = default;
};

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a·x + b·y + tx, y' = c·x + d·y + ty
    Vector2 operator()(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine2 Then(const Affine2& next) const;  // this first, then next
    bool Inverse(Affine2& out) const;
};

// From a picture's pixel coordinates (x right, y down, pixel i spans [i, i+1))
// to the shared space, for a picture of `rasterW`×`rasterH` pixels laid at `p`.
Affine2 RasterToSpace(const Placement& p, int rasterW, int rasterH);

// A mask shape: its picture's opacity says how much it covers (none: a full rectangle).
struct MaskShape {
    const Pixels* picture = nullptr;
    int rasterW = 1, rasterH = 1;  // with no picture, the rectangle's pixel grid
    Placement placement;
};

// Cuts a sprite's picture with the masks: VisibleInsideMask keeps what any
// mask covers, VisibleOutsideMask removes it (bite marks). Coverage is the
// masks' opacity, so soft edges stay soft.
void ApplyMasks(Pixels& sprite, const Placement& spritePlacement, const std::vector<MaskShape>& masks,
                MaskInteraction mode);

}  // namespace pz
