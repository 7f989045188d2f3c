#pragma once
#include <cstdint>

#include "backends/draw/DrawMath.h"
#include "backends/sdl/SolidRegion.h"

namespace pz {

// How SDL's software renderer rounds when it blends. The two ways differ by up
// to 2 per channel, so a rectangle filled here must round as SDL would have
// for the same picture, or a dim would change shade.
enum class BlendRounding {
    // A picture's own opacity, drawn untinted (SDL's per-pixel alpha blit):
    // out = (s·a >> 8) + (d·(255 − a) >> 8), the alpha byte as if s were 255.
    PixelAlpha,
    // A picture tinted or faded as it is drawn (SDL's modulating blit):
    // out = ⌊s·a / 255⌋ + ⌊d·(255 − a) / 255⌋, the alpha byte a + ⌊dA·(255 − a) / 255⌋.
    Modulated,
};

// A colour tinted as SDL tints a picture: each channel times the tint's, / 255, truncated.
uint32_t ModulateColour(uint32_t argb, Rgba8 tint);

// Lays one colour (0xAARRGGBB, straight alpha) over `rect` of a canvas of
// 0xAARRGGBB or 0xXXRRGGBB words, rows `pitch` words apart, as
// SDL_BLENDMODE_BLEND does: fully opaque replaces, fully clear leaves alone.
// The rectangle is clipped to the canvas.
void BlendUniform(uint32_t* pixels, int width, int height, int pitch, PixelBox rect, uint32_t argb,
                  BlendRounding rounding);

}  // namespace pz
