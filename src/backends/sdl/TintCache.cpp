#include "backends/sdl/TintCache.h"

#include <cstdio>
#include <utility>

namespace pz {

void TintCache::Free(Copy& c) {
    SDL_DestroyTexture(c.texture);
    if (c.pixels) SDL_FreeSurface(c.pixels);  // over the texture's pixels: frees none
}

SDL_Texture* TintCache::Get(const std::string& name, SDL_Texture* source, int w, int h, Rgba8 tint, uint64_t frame,
                            const SDL_Surface** pixels) {
    if (pixels) *pixels = nullptr;
    if (!source || w <= 0 || h <= 0) return nullptr;
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "@%dx%d#%02x%02x%02x%02x", w, h, tint.r, tint.g, tint.b, tint.a);
    std::string key = name + suffix;
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.lastUsed = frame;
        if (pixels) *pixels = it->second.pixels;
        return it->second.texture;
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    // Changing the target drops the clip; a copy made inside a clipped list
    // must not let the rest of the list draw past it.
    SDL_Rect clip{};
    bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    // Copied, not blended: every pixel keeps its own opacity times the tint's.
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
    SDL_Surface* read = nullptr;
    SDL_Texture* kept = nullptr;
    if (pixels) {
        // Read back into a texture that keeps its pixels in memory as they are:
        // the drawer reads those, and no second copy is kept.
        kept = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* to = nullptr;
        int pitch = 0;
        if (kept && SDL_LockTexture(kept, nullptr, &to, &pitch) == 0) {
            bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, to, pitch) == 0;
            SDL_UnlockTexture(kept);
            if (ok) read = SDL_CreateRGBSurfaceWithFormatFrom(to, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        }
        if (read) std::swap(copy, kept);  // `kept` now the one drawn into, freed below
        *pixels = read;
    }
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    if (kept) SDL_DestroyTexture(kept);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    copies_[key] = {copy, frame, read};
    return copy;
}

void TintCache::Sweep(uint64_t frame) {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (frame - it->second.lastUsed > kKeepFrames) {
            Free(it->second);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

void TintCache::Clear() {
    for (auto& [key, c] : copies_) Free(c);
    copies_.clear();
}

}  // namespace pz
