#include "backends/sdl/SvgBands.h"

#include <SDL_image.h>

#include <algorithm>

#include "backends/draw/SvgSizing.h"

namespace pz {

namespace {

// Below a quarter of a canvas a picture is made whole: its bands would save
// little, and a band's pixels may differ from the whole's by the rasteriser's
// rounding (a few in a hundred thousand, by a fraction).
constexpr long long kBandedPixels = 1280 * 720 / 4;

// The rasteriser gives a see-through pixel the colour of its opaque
// neighbours, looking one row down and, from the third row on, one row up.
// A band made with those rows beside it has the pixels of the whole.
constexpr int kAbove = 2, kBelow = 1;

}  // namespace

bool SvgBands::Plan(const std::string& svg, int width, int height) {
    bands_.clear();
    finished_ = 0;
    failed_ = 0;
    width_ = width;
    height_ = height;
    int n = (long long)width * height >= kBandedPixels ? std::max(1, height / kRows) : 1;
    for (int i = 0; i < n; ++i) {
        Band b;
        b.top = int((long long)height * i / n);
        b.rows = int((long long)height * (i + 1) / n) - b.top;
        b.above = std::min(kAbove, b.top);
        b.below = std::min(kBelow, height - b.top - b.rows);
        if (!ResizeSvgRows(svg, width, height, b.top - b.above, b.rows + b.above + b.below, b.text)) {
            bands_.clear();
            return false;
        }
        bands_.push_back(std::move(b));
    }
    return true;
}

long long SvgBands::AreaOf(size_t i) const {
    const Band& b = bands_[i];
    return (long long)width_ * (b.rows + b.above + b.below);
}

// Touches nothing but the band's own memory and its rows of the picture, so
// it may run on any thread.
bool SvgBands::Rasterise(size_t i) {
    const Band& b = bands_[i];
    SDL_Surface* out = nullptr;
    if (SDL_RWops* rw = SDL_RWFromConstMem(b.text.data(), int(b.text.size()))) {
        out = IMG_LoadSVG_RW(rw);
        SDL_RWclose(rw);
    }
    bool ok = out && to_ && out->w == width_ && out->h == b.rows + b.above + b.below &&
              SDL_ConvertPixels(width_, b.rows, out->format->format,
                                static_cast<const uint8_t*>(out->pixels) + size_t(b.above) * size_t(out->pitch),
                                out->pitch, SDL_PIXELFORMAT_ARGB8888, to_ + size_t(b.top) * size_t(pitch_),
                                pitch_ * 4) == 0;
    if (out) SDL_FreeSurface(out);
    if (!ok) failed_++;
    return ++finished_ == int(bands_.size());
}

SDL_Surface* SvgBands::Whole(const std::string& svg, int width, int height) {
    SvgBands bands;
    if (!bands.Plan(svg, width, height)) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    bands.Into(static_cast<uint32_t*>(out->pixels), out->pitch / 4);
    for (size_t i = 0; i < bands.count() && bands.failed_ == 0; ++i) bands.Rasterise(i);
    if (bands.Done()) return out;
    SDL_FreeSurface(out);
    return nullptr;
}

}  // namespace pz
