#pragma once
#include <cstdint>

namespace pz {

// An axis-aligned block of a picture, in its pixels.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelBox&) const = default;
};

// A large fully opaque block inside a picture (0xAARRGGBB rows, `pitch` words
// apart): the whole picture when it has no see-through pixel at all, the
// inside of a rounded card, or nothing. Drawn without blending it costs a
// plain copy, which is what keeps software drawing fast.
PixelBox SolidInterior(const uint32_t* pixels, int width, int height, int pitch);

}  // namespace pz
