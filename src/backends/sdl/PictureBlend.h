#pragma once
#include <cstdint>

#include "backends/sdl/SolidRegion.h"

namespace pz {

// A picture's pixels: 0xAARRGGBB words with straight alpha, rows `pitch` words apart.
struct PictureRows {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    PixelBox solid;  // fully opaque inside (copied, never blended)
};

// Lays the picture at its own size with its top left at (x, y) over a canvas
// of 0xAARRGGBB or 0xXXRRGGBB words, within `clip` (and the canvas), as SDL's
// software renderer draws an untinted picture with SDL_BLENDMODE_BLEND: an
// opaque pixel replaces, a clear one leaves alone, the rest round as
// BlendRounding::PixelAlpha. `opaque`: every pixel is, so rows are copied.
void BlendPicture(uint32_t* canvas, int width, int height, int pitch, PixelBox clip, const PictureRows& picture,
                  int x, int y, bool opaque);

}  // namespace pz
