#pragma once
#include <cstdint>
#include <optional>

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

// The one colour of a picture whose pixels are all alike (a plain or evenly
// see-through rectangle, such as a dialog's dim), or nothing. Such a picture
// can be drawn as a filled rectangle, which in memory is far cheaper than
// blending it pixel by pixel.
std::optional<uint32_t> UniformColour(const uint32_t* pixels, int width, int height, int pitch);

}  // namespace pz
