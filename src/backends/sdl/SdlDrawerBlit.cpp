#include "backends/sdl/SdlDrawer.h"

#include <cmath>

#include "backends/sdl/DrawerShared.h"
#include "backends/sdl/PictureBlend.h"
#include "backends/sdl/UniformBlend.h"

// Putting a picture on the canvas: copied where it is opaque, blended where
// it is not, filled by our own loop where it is one colour, turned if need be.
namespace pz {

void SdlDrawer::Blit(const Picture& pic, const SDL_Rect* src, PixelRect d, float angle, SDL_FPoint pivot,
                     SDL_RendererFlip flip, Color color) {
    SDL_Texture* t = pic.texture;
    if (!t || d.w <= 0 || d.h <= 0) return;
    Rgba8 m = ToRgba8(color);
    if (m.a == 0) return;
    SDL_SetTextureColorMod(t, m.r, m.g, m.b);
    SDL_SetTextureAlphaMod(t, m.a);
    if (!Upright(angle) || flip != SDL_FLIP_NONE) {
        if (clearPending_) ClearIfPending();
        SDL_FRect r{d.x, d.y, d.w, d.h};
        if (ownCopies_ && m == Rgba8{} && DrawTurned(pic, src, r, angle, pivot, flip)) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Drawing in memory, a smoothly turned picture costs ten times a plain
        // one (a turning 520-pixel logo took 10 ms a frame): turn it crisp instead.
        if (software_) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_RenderCopyExF(renderer_, t, src, &r, -double(angle), &pivot, flip);
        if (software_) {
            SDL_RenderFlush(renderer_);  // drawn before the mode goes back
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        return;
    }
    SDL_Rect r{int(std::lround(d.x)), int(std::lround(d.y)), int(std::lround(d.w)), int(std::lround(d.h))};
    if (r.w <= 0 || r.h <= 0) return;
    // A background that covers the canvas with opaque pixels leaves nothing to clear.
    if (clearPending_ && !(ownCopies_ && pic.pixels && pic.opaque() && m == Rgba8{} && !src && r.x <= 0 && r.y <= 0 &&
                           r.x + r.w >= canvas_->w && r.y + r.h >= canvas_->h && r.w == pic.width &&
                           r.h == pic.height && !SDL_RenderIsClipEnabled(renderer_)))
        ClearIfPending();
    clearPending_ = false;
    // Any part of a plain picture, at any size, is a rectangle of its colour.
    if (pic.uniform && FillUniform(*pic.uniform, r, m)) return;
    if (ownCopies_ && pic.pixels && m == Rgba8{} && CopyOwn(pic, src, r)) return;
    bool full = m.a == 255;
    // Copying is far cheaper than blending: an opaque picture is copied whole;
    // one drawn at its own size with an opaque inside (a rounded card) is
    // copied there and blended only along its rim.
    if (full && pic.opaque()) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, t, src, &r);
        return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const PixelBox& in = pic.solid;
    if (!full || src || in.empty() || r.w != pic.width || r.h != pic.height) {
        SDL_RenderCopy(renderer_, t, src, &r);
        return;
    }
    auto part = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        SDL_Rect s{x, y, w, h}, o{r.x + x, r.y + y, w, h};
        SDL_RenderCopy(renderer_, t, &s, &o);
    };
    part(0, 0, pic.width, in.y);                                           // top
    part(0, in.y + in.h, pic.width, pic.height - in.y - in.h);             // bottom
    part(0, in.y, in.x, in.h);                                             // left
    part(in.x + in.w, in.y, pic.width - in.x - in.w, in.h);                // right
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    part(in.x, in.y, in.w, in.h);                                          // the inside
}

bool SdlDrawer::OwnTarget(SDL_Rect& area) {
    if (!canvas_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
    area = {0, 0, canvas_->w, canvas_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {  // inside a scrolled list: only its viewport
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&area, &clip, &area)) area = {0, 0, 0, 0};
    }
    SDL_RenderFlush(renderer_);  // what is queued lies under what comes
    return true;
}

bool SdlDrawer::CopyOwn(const Picture& pic, const SDL_Rect* src, const SDL_Rect& r) {
    // SDL's software renderer converts every copied pixel between formats and
    // blends at about 32 instructions a pixel; these loops copy rows and blend
    // in a few, rounding as SDL does, so the picture looks the same.
    SDL_Rect s = src ? *src : SDL_Rect{0, 0, pic.width, pic.height};
    const SDL_Surface* px = pic.pixels;
    if (r.w != s.w || r.h != s.h || s.x < 0 || s.y < 0 || s.x + s.w > px->w || s.y + s.h > px->h) return false;
    SDL_Rect area;
    if (!OwnTarget(area)) return false;
    PictureRows rows;
    const int pitch = px->pitch / 4;
    rows.pixels = static_cast<const uint32_t*>(px->pixels) + size_t(s.y) * size_t(pitch) + size_t(s.x);
    rows.width = s.w;
    rows.height = s.h;
    rows.pitch = pitch;
    rows.solid = pic.solid.empty() ? PixelBox{} : PixelBox{pic.solid.x - s.x, pic.solid.y - s.y, pic.solid.w, pic.solid.h};
    BlendPicture(static_cast<uint32_t*>(canvas_->pixels), canvas_->w, canvas_->h, canvas_->pitch / 4,
                 {area.x, area.y, area.w, area.h}, rows, r.x, r.y, pic.opaque());
    return true;
}

bool SdlDrawer::FillUniform(uint32_t colour, const SDL_Rect& r, Rgba8 tint) {
    // SDL_BLENDMODE_BLEND through the software renderer costs 3 ms for a
    // full-screen dim; this loop costs a tenth of that. It rounds as SDL's
    // blit for the same picture and tint would, so the dim looks the same.
    SDL_Rect area, fill;
    if (!OwnTarget(area)) return false;
    if (!SDL_IntersectRect(&r, &area, &fill)) return true;
    bool tinted = tint != Rgba8{};
    BlendUniform(static_cast<uint32_t*>(canvas_->pixels), canvas_->w, canvas_->h, canvas_->pitch / 4,
                 {fill.x, fill.y, fill.w, fill.h}, tinted ? ModulateColour(colour, tint) : colour,
                 tinted ? BlendRounding::Modulated : BlendRounding::PixelAlpha);
    return true;
}

SDL_Texture* SdlDrawer::MakeTexture(const Pixels& px) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.argb.data(), px.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace pz
