#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backends/sdl/SdlDrawer.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"

// The canvas each frame is drawn into: its size for the window, the memory the
// software renderer draws in, showing it in the window and reading it back.
namespace pz {

namespace {

constexpr int kCanvasW = Screen::width, kCanvasH = Screen::height;
constexpr float kMaxCanvasScale = 2.0f;  // past twice the canvas the picture is scaled up when shown

}  // namespace

float SdlWindow::CanvasScale() const {
    int w = 0, h = 0;
    if (software_) {
        // The window's own pixels, which the canvas is copied to.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return canvasScale_;
        w = surface->w;
        h = surface->h;
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        return canvasScale_;
    }
    Letterbox box = ComputeLetterbox(w, h);
    if (box.scale <= 0) return canvasScale_;  // minimised: keep what we have
    // Below a quarter it is unreadable anyway.
    return std::clamp(std::round(box.scale * 64.0f) / 64.0f, 0.25f, kMaxCanvasScale);
}

bool SdlWindow::MakeSoftwareCanvas() {
    // Untouched pages of the block cost no memory: a canvas at the usual size
    // uses a part of it only.
    blockW_ = int(std::lround(float(kCanvasW) * kMaxCanvasScale));
    blockH_ = int(std::lround(float(kCanvasH) * kMaxCanvasScale));
    blockPixels_ = std::calloc(size_t(blockW_) * size_t(blockH_), 4);
    if (!blockPixels_) return false;
    block_ = SDL_CreateRGBSurfaceWithFormatFrom(blockPixels_, blockW_, blockH_, 32, blockW_ * 4, canvasFormat_);
    if (!block_) return false;
    renderer_ = SDL_CreateSoftwareRenderer(block_);
    return renderer_ != nullptr;
}

void SdlWindow::ShapeBlock(int w, int h) {
    // Rows a block's width apart made every frame a sixth slower than rows
    // packed one after another. SDL's software renderer reads its surface's
    // size and pitch afresh at each draw, so the block is reshaped in place to
    // the canvas. An SDL that keeps its own copy of them (its output size
    // tells) gets the block back at its full shape, the canvas its top left part.
    SDL_RenderFlush(renderer_);
    auto shape = [&](int sw, int sh) {
        block_->w = sw;
        block_->h = sh;
        block_->pitch = sw * 4;
        SDL_SetClipRect(block_, nullptr);
    };
    if (packRows_) {
        shape(w, h);
        int ow = 0, oh = 0;
        if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 && ow == w && oh == h) return;
        packRows_ = false;
        Debug::Log("the software renderer keeps its canvas's shape: drawing into rows of the largest canvas");
    }
    shape(blockW_, blockH_);
}

bool SdlWindow::EnsureCanvas(float scale) {
    int w = int(std::lround(float(kCanvasW) * scale)), h = int(std::lround(float(kCanvasH) * scale));
    if (software_) {
        if (view_ && w == canvasW_ && h == canvasH_) return true;
        if (view_) SDL_FreeSurface(view_);
        view_ = nullptr;
        if (block_ && w <= blockW_ && h <= blockH_) {
            ShapeBlock(w, h);
            view_ = SDL_CreateRGBSurfaceWithFormatFrom(block_->pixels, w, h, 32, block_->pitch, canvasFormat_);
        }
        SDL_Rect port{0, 0, w, h};
        if (!view_ || SDL_RenderSetViewport(renderer_, &port) != 0) {
            Debug::LogWarning(std::string("no canvas to draw on: ") + SDL_GetError());
            if (view_) SDL_FreeSurface(view_);
            view_ = nullptr;
            canvasW_ = canvasH_ = 0;
            return false;
        }
        SDL_SetSurfaceBlendMode(view_, SDL_BLENDMODE_NONE);
        canvasW_ = w;
        canvasH_ = h;
        canvasScale_ = scale;
        drawn_ = false;
        if (drawer_) drawer_->Invalidate();  // the same memory, reshaped: the old frame is gone
        return true;
    }
    if (canvas_ && w == canvasW_ && h == canvasH_) return true;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer_, canvasFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvas_) {
        Debug::LogWarning(std::string("no canvas to draw on: ") + SDL_GetError());
        canvasW_ = canvasH_ = 0;
        return false;
    }
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
    canvasW_ = w;
    canvasH_ = h;
    canvasScale_ = scale;
    drawn_ = false;
    return true;
}

void SdlWindow::PresentSoftware() {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) {
        Debug::LogWarning(std::string("the window cannot be drawn in: ") + SDL_GetError());
        return;
    }
    Letterbox box = ComputeLetterbox(screen->w, screen->h);
    SDL_Rect dst{int(std::lround(box.offsetX)), int(std::lround(box.offsetY)), int(std::lround(box.width)),
                 int(std::lround(box.height))};
    bool shown = view_ && drawn_ && dst.w > 0 && dst.h > 0;
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    if (!shown) {
        SDL_FillRect(screen, nullptr, black);
    } else {
        // The bars only: the canvas covers the rest.
        SDL_Rect bars[4] = {{0, 0, screen->w, dst.y},
                            {0, dst.y + dst.h, screen->w, screen->h - dst.y - dst.h},
                            {0, dst.y, dst.x, dst.h},
                            {dst.x + dst.w, dst.y, screen->w - dst.x - dst.w, dst.h}};
        for (const SDL_Rect& b : bars)
            if (b.w > 0 && b.h > 0) SDL_FillRect(screen, &b, black);
        if (dst.w == view_->w && dst.h == view_->h) SDL_BlitSurface(view_, nullptr, screen, &dst);
        else if (screen->format->format == view_->format->format) SDL_SoftStretchLinear(view_, nullptr, screen, &dst);
        else SDL_BlitScaled(view_, nullptr, screen, &dst);
    }
    SDL_UpdateWindowSurface(window_);
}

bool SdlWindow::ReadSoftwareCanvas(Pixels& out) {
    if (!drawn_ || !view_) return false;
    out.width = kCanvasW;
    out.height = kCanvasH;
    out.argb.assign(size_t(kCanvasW) * kCanvasH, 0);
    SDL_Surface* from = view_;
    SDL_Surface* scaled = nullptr;
    if (canvasW_ != kCanvasW || canvasH_ != kCanvasH) {
        scaled = SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, canvasFormat_);
        if (!scaled || SDL_SoftStretchLinear(view_, nullptr, scaled, nullptr) != 0) {
            Debug::LogWarning(std::string("the frame could not be read back: ") + SDL_GetError());
            if (scaled) SDL_FreeSurface(scaled);
            return false;
        }
        from = scaled;
    }
    int rc = SDL_ConvertPixels(kCanvasW, kCanvasH, canvasFormat_, from->pixels, from->pitch, SDL_PIXELFORMAT_ARGB8888,
                               out.argb.data(), kCanvasW * 4);
    if (scaled) SDL_FreeSurface(scaled);
    if (rc != 0) Debug::LogWarning(std::string("the frame could not be read back: ") + SDL_GetError());
    return rc == 0;
}

bool SdlWindow::ReadCanvas(Pixels& out) {
    if (software_) return ReadSoftwareCanvas(out);
    if (!drawn_ || !canvas_) return false;
    SDL_Texture* scaled = nullptr;
    if (canvasW_ != kCanvasW || canvasH_ != kCanvasH) {
        scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH);
        if (!scaled) return false;
        SDL_SetRenderTarget(renderer_, scaled);
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    } else {
        SDL_SetRenderTarget(renderer_, canvas_);
    }
    out.width = kCanvasW;
    out.height = kCanvasH;
    out.argb.assign(size_t(kCanvasW) * kCanvasH, 0);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), kCanvasW * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (scaled) SDL_DestroyTexture(scaled);
    if (rc != 0) Debug::LogWarning(std::string("the frame could not be read back: ") + SDL_GetError());
    return rc == 0;
}

}  // namespace pz
