#include "backends/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/DrawerShared.h"
#include "backends/sdl/SdlPictures.h"
#include "backends/sdl/SdlText.h"
#include "platform/core/Engine.h"
#include "platform/scene/Camera.h"

// The frame: the background, the scene's items in order, then the interface.
namespace pz {

namespace {

SDL_Texture* Solid(SDL_Renderer* r, int size, bool round) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float c = float(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < size; ++x) {
            uint32_t a = 255;
            if (round) {
                // A soft round spot: full in the middle, fading to the rim.
                float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) / c;
                a = uint32_t(std::lround(255.0f * std::clamp(1.0f - d * d, 0.0f, 1.0f)));
            }
            row[x] = (a << 24) | 0x00ffffffu;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

}  // namespace

Vector2 SdlDrawer::View::ToTarget(Vector3 w) const {
    float sx = (w.x - camera.x) * pixelsPerUnit + kDrawCanvasW * 0.5f;
    float sy = (w.y - camera.y) * pixelsPerUnit + kDrawCanvasH * 0.5f;
    return {sx * scale, (kDrawCanvasH - sy) * scale};
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, SdlPictures& pictures, SdlText& text, bool software)
    : renderer_(renderer), software_(software), pictures_(pictures), text_(text) {
    white_ = Solid(renderer_, 4, false);
    dot_ = Solid(renderer_, 64, true);
}

SdlDrawer::~SdlDrawer() {
    Clear();
    if (white_) SDL_DestroyTexture(white_);
    if (dot_) SDL_DestroyTexture(dot_);
}

void SdlDrawer::Clear() {
    tints_.Clear();
    for (auto& [k, t] : turned_)
        if (t.pixels) SDL_FreeSurface(t.pixels);
    turned_.clear();
    for (auto& [k, m] : masked_)
        if (m.texture) SDL_DestroyTexture(m.texture);
    masked_.clear();
}

bool SdlDrawer::Still(float scale) const {
    // The canvas holds the last frame drawn into it only while it is the same
    // memory at the same size, and that frame's pictures are as they stay.
    return skipStill_ && settled_ && canvas_ && list_.SameAsBefore() && canvas_ == drawnCanvas_ &&
           canvas_->w == drawnW_ && canvas_->h == drawnH_ && scale == drawnScale_ &&
           pictures_.generation() == drawnPictures_;
}

void SdlDrawer::Draw(Engine& engine, float scale, SDL_Surface* canvas) {
    // Filled directly only in the two layouts the blend loop knows.
    canvas_ = canvas && canvas->pixels && canvas->format->BytesPerPixel == 4 &&
                      (canvas->format->format == SDL_PIXELFORMAT_ARGB8888 || canvas->format->format == SDL_PIXELFORMAT_RGB888)
                  ? canvas
                  : nullptr;
    list_.Collect(engine, engine.clocks().deltaTime);
    if (Still(scale)) {
        kept_++;
        return;
    }
    frame_++;
    drawn_++;
    pictures_.BeginFrame();
    text_.BeginFrame();
    tints_.Sweep(frame_);
    const DrawView& seen = list_.view();
    view_ = {};
    view_.scale = scale;
    view_.pixelsPerUnit = seen.pixelsPerUnit;
    view_.camera = seen.camera;
    Rgba8 bg = ToRgba8(seen.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    if (canvas_) {
        // The renderer may draw into a larger block than this frame's canvas, and a clear would wipe all of it.
        // Cleared just before the first picture, unless that one is opaque
        // and covers the whole canvas (a background): then there is nothing to clear.
        clearColour_ = SDL_MapRGBA(canvas_->format, bg.r, bg.g, bg.b, 255);
        clearPending_ = true;
    } else {
        SDL_RenderClear(renderer_);
    }

    PrepareNewPictures();
    Paint(list_);
    for (auto it = masked_.begin(); it != masked_.end();) {
        if (it->second.seen != frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = masked_.erase(it);
        } else {
            ++it;
        }
    }
    ClearIfPending();
    settled_ = pictures_.standIns() == 0;
    drawnCanvas_ = canvas_;
    drawnW_ = canvas_ ? canvas_->w : 0;
    drawnH_ = canvas_ ? canvas_->h : 0;
    drawnScale_ = scale;
    drawnPictures_ = pictures_.generation();
}

// A frame that brings pictures never drawn before (a scene's first) has them
// rasterised side by side before it is drawn, at the sizes it draws them.
void SdlDrawer::PrepareNewPictures() {
    std::vector<SdlPictures::Wanted> wanted;
    for (const SceneItem& item : list_.scene()) {
        int w = 0, h = 0;
        bool plain = item.kind == SceneItem::Kind::Mesh ||
                     (item.kind == SceneItem::Kind::Sprite && item.mask == MaskInteraction::None && item.color.a > 0);
        if (plain && !item.picture.empty() && !pictures_.HasAnyRaster(item.picture) && PixelSize(item, w, h))
            wanted.push_back({item.picture, w, h});
    }
    for (const UiItem& g : list_.interface()) {
        if (g.kind != UiItem::Kind::Image || g.picture.empty() || g.color.a <= 0 || pictures_.HasAnyRaster(g.picture))
            continue;
        PixelRect box = PictureBox(g, BoxOf(g));
        if (box.w >= 0.5f && box.h >= 0.5f) wanted.push_back({g.picture, int(std::lround(box.w)), int(std::lround(box.h))});
    }
    if (wanted.size() >= 2) pictures_.PrepareNew(wanted);
}

void SdlDrawer::ClearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_RenderFlush(renderer_);
    SDL_FillRect(canvas_, nullptr, clearColour_);
}

}  // namespace pz
