#pragma once
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pz {

// An SVG picture rasterised as horizontal bands, each on its own and on any
// thread, straight into the picture's pixels: a large picture is made by
// several cores at once. The bands depend on the picture's size alone, so
// its pixels are the same however the bands are shared out, and one by one.
class SvgBands {
public:
    // The bands of `svg` sized `width`×`height`; false when it can't be sized.
    bool Plan(const std::string& svg, int width, int height);
    size_t count() const { return bands_.size(); }
    // Pixels in band `i`, for sharing out the largest first.
    long long AreaOf(size_t i) const;
    // Where the picture goes: width×height pixels, 0xAARRGGBB, `pitch` words
    // from row to row. Set before the first band is made.
    void Into(uint32_t* argb, int pitch) {
        to_ = argb;
        pitch_ = pitch;
    }
    // Makes band `i`; different bands may be made at once. True for the call
    // that finished the picture's last band (made or failed).
    bool Rasterise(size_t i);
    // Every band made and in place.
    bool Done() const { return failed_ == 0 && finished_ == int(bands_.size()); }

    // The whole picture, one band after another on this thread (the caller
    // frees it); null when it can't be made.
    static SDL_Surface* Whole(const std::string& svg, int width, int height);

    // Band height: large enough that a band's own parse is a small part of it.
    static constexpr int kRows = 64;

private:
    struct Band {
        int top = 0, rows = 0;
        int above = 0, below = 0;  // extra rows made and dropped
        std::string text;
    };
    int width_ = 0, height_ = 0;
    std::vector<Band> bands_;
    uint32_t* to_ = nullptr;
    int pitch_ = 0;
    std::atomic<int> finished_{0}, failed_{0};
};

}  // namespace pz
