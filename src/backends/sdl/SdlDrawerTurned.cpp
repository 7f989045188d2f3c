#include "backends/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backends/sdl/DrawerShared.h"
#include "backends/sdl/PictureBlend.h"

// Turned pictures held still (a logo at rest, a tilted card): SDL's software
// turning makes and clears a temporary picture and blends it at about 32
// instructions a pixel every frame. Seen at the same place and angle two
// frames running, its turning is made once by SDL into a picture of ours and
// blended from there, the same pixels SDL would have drawn.
namespace pz {

bool SdlDrawer::DrawTurned(const Picture& pic, const SDL_Rect* src, const SDL_FRect& r, float angle, SDL_FPoint pivot,
                           SDL_RendererFlip flip) {
    if (!software_ || !canvas_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
    // Whole-pixel moves would keep the turning, but SDL rounds from the
    // fractions: those are in the key, the whole pixels are where it is drawn.
    float fx = std::floor(r.x), fy = std::floor(r.y);
    char key[256];
    std::snprintf(key, sizeof key, "%p|%d,%d,%d,%d|%a,%a,%a,%a|%a|%a,%a|%d", static_cast<void*>(pic.texture),
                  src ? src->x : -1, src ? src->y : -1, src ? src->w : -1, src ? src->h : -1, double(r.x - fx),
                  double(r.y - fy), double(r.w), double(r.h), double(angle), double(pivot.x), double(pivot.y), int(flip));
    Turned& t = turned_[key];
    bool steady = t.seen + 1 == frame_;
    t.seen = frame_;
    if (!t.pixels) {
        if (!steady) return false;  // in motion: SDL draws it, nothing is kept
        // The turned picture's box, with room for SDL's rounding.
        float c = std::cos(angle * 3.14159265f / 180.0f), s = std::sin(angle * 3.14159265f / 180.0f);
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool first = true;
        for (float x : {0.0f, r.w})
            for (float y : {0.0f, r.h}) {
                float dx = x - pivot.x, dy = y - pivot.y;
                float px = pivot.x + dx * c + dy * s, py = pivot.y - dx * s + dy * c;
                minX = first ? px : std::min(minX, px);
                maxX = first ? px : std::max(maxX, px);
                minY = first ? py : std::min(minY, py);
                maxY = first ? py : std::max(maxY, py);
                first = false;
            }
        int bx = int(std::floor(minX)) - 3, by = int(std::floor(minY)) - 3;
        int bw = int(std::ceil(maxX)) + 3 - bx, bh = int(std::ceil(maxY)) + 3 - by;
        if (bw <= 0 || bh <= 0 || bw > 4096 || bh > 4096) return false;
        SDL_Texture* box = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
        bool made = false;
        if (box && out) {
            SDL_Rect clip{};
            bool clipped = SDL_RenderIsClipEnabled(renderer_);
            SDL_RenderGetClipRect(renderer_, &clip);
            SDL_RenderFlush(renderer_);
            SDL_SetRenderTarget(renderer_, box);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderClear(renderer_);
            // Copied, not blended, so the box holds the turned pixels themselves.
            SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeNearest);
            SDL_FRect in{(r.x - fx) - float(bx), (r.y - fy) - float(by), r.w, r.h};
            SDL_RenderCopyExF(renderer_, pic.texture, src, &in, -double(angle), &pivot, flip);
            SDL_RenderFlush(renderer_);
            made = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) == 0;
            SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
            SDL_SetRenderTarget(renderer_, nullptr);
            if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
        }
        if (box) SDL_DestroyTexture(box);
        if (!made) {
            if (out) SDL_FreeSurface(out);
            return false;
        }
        t.pixels = out;
        t.x = bx;
        t.y = by;
    }
    SDL_Rect area;
    if (!OwnTarget(area)) return false;
    PictureRows rows{static_cast<const uint32_t*>(t.pixels->pixels), t.pixels->w, t.pixels->h, t.pixels->pitch / 4, {}};
    BlendPicture(static_cast<uint32_t*>(canvas_->pixels), canvas_->w, canvas_->h, canvas_->pitch / 4,
                 {area.x, area.y, area.w, area.h}, rows, int(fx) + t.x, int(fy) + t.y, false);
    return true;
}

void SdlDrawer::SweepTurned() {
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (it->second.seen + 1 < frame_) {
            if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
            it = turned_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pz
