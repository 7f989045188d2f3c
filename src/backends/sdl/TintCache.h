#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "backends/draw/DrawMath.h"

namespace pz {

// Pictures with their tint already multiplied in. The software renderer
// modulates colour pixel by pixel through its slowest path (twenty greyed-out
// level cards cost 3 ms a frame); a tinted copy, made once, is plainly copied.
class TintCache {
public:
    explicit TintCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TintCache() { Clear(); }
    TintCache(const TintCache&) = delete;
    TintCache& operator=(const TintCache&) = delete;

    // `source` (w x h, named `name`) times `tint`; none when the copy cannot be
    // made. `pixels`: also the copy's pixels (0xAARRGGBB), null when they
    // could not be read, for a drawer that copies them itself.
    SDL_Texture* Get(const std::string& name, SDL_Texture* source, int w, int h, Rgba8 tint, uint64_t frame,
                     const SDL_Surface** pixels = nullptr);
    // Frees the copies not drawn for a while.
    void Sweep(uint64_t frame);
    void Clear();
    size_t size() const { return copies_.size(); }

    static constexpr uint64_t kKeepFrames = 120;

private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        SDL_Surface* pixels = nullptr;
    };
    static void Free(Copy& c);
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Copy> copies_;
};

}  // namespace pz
