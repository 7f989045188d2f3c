#include "backends/sdl/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

#include "backends/sdl/FontLocator.h"
#include "backends/sdl/KeyNames.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlDrawer.h"
#include "backends/sdl/SdlFrontend.h"
#include "backends/sdl/SdlPictures.h"
#include "backends/sdl/SdlText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/scene/Camera.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Pictures.h"

namespace pz {

namespace {

constexpr int kCanvasW = Screen::width, kCanvasH = Screen::height;
constexpr float kMaxCanvasScale = 2.0f;  // past twice the canvas the picture is scaled up when shown
bool gWindowOpen = false;  // SDL is process-wide: one window at a time

bool Unset(const char* var) {
    const char* v = std::getenv(var);
    return !v || !*v;
}

enum PointerKind { kPress, kMove, kRelease };

}  // namespace

std::unique_ptr<IFrontend> CreateSdlFrontend(const FrontendOptions& options, std::string& error) {
    return SdlWindow::Create(options, error);
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const FrontendOptions& options, std::string& error) {
    if (gWindowOpen) {
        error = "a game window is already open";
        return nullptr;
    }
    // No display: draw offscreen and play into the void, so screenshots work anywhere.
    if (Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) {
        if (Unset("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (Unset("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // until the game asks otherwise
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");       // fingers are read as fingers
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Pizza Chef");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("the window system did not start: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    gWindowOpen = true;
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool offscreen = driver == "offscreen" || driver == "dummy";
    // Drawing in memory: no GPU path for the window surface (probing one costs a tenth of a second).
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // Landscape at the canvas size, smaller when the screen is.
    int width = kCanvasW, height = kCanvasH;
    SDL_Rect usable;
    if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        float fit = std::min({1.0f, float(usable.w) * 0.95f / float(kCanvasW), float(usable.h) * 0.9f / float(kCanvasH)});
        width = int(float(kCanvasW) * fit);
        height = int(float(kCanvasH) * fit);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow("Pizza Chef", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        error = std::string("no window could be made: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 320, 180);

    if (!offscreen) {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        SDL_RendererInfo info;
        if (w->renderer_ && (SDL_GetRendererInfo(w->renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE))) {
            SDL_DestroyRenderer(w->renderer_);
            w->renderer_ = nullptr;
        }
    }
    if (!w->renderer_) {
        w->software_ = true;
        // Drawing in memory, a canvas in the window's own format is shown with a plain copy.
        Uint32 f = SDL_GetWindowPixelFormat(w->window_);
        if (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) w->canvasFormat_ = f;
        if (!w->MakeSoftwareCanvas()) {
            error = std::string("no canvas to draw on: ") + SDL_GetError();
            return nullptr;
        }
    }
    if (!w->renderer_) {
        error = std::string("no renderer could be made: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    w->vsync_ = SDL_GetRendererInfo(w->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    w->offscreen_ = offscreen;

    w->assetsDir_ = options.assetsDir.empty() ? std::string("assets") : options.assetsDir;
    w->pictures_ = std::make_shared<SdlPictures>(w->renderer_, w->assetsDir_);
    w->text_ = std::make_unique<SdlText>(w->renderer_, LocateFonts(options.fontPath));
    w->drawer_ = std::make_unique<SdlDrawer>(w->renderer_, *w->pictures_, *w->text_, w->software_);
    w->audio_ = std::make_unique<SdlAudio>(w->assetsDir_);
    // The game's logo in the task bar.
    if (Files::Exists(Files::Join(w->assetsDir_, "art/splash_logo.svg")))
        if (SDL_Surface* icon = w->pictures_->Rasterised("art/splash_logo", 64, 64)) {
            SDL_SetWindowIcon(w->window_, icon);
            SDL_FreeSurface(icon);
        }
    SDL_StopTextInput();  // on while a text field has the focus
    Pictures::SetStore(w->pictures_.get());
    DeviceInfo::SetGraphics(std::string("SDL ") + (info.name ? info.name : "renderer") + (offscreen ? " (offscreen)" : ""),
                            -1, w->software_ ? DeviceInfo::kSoftware : DeviceInfo::kAccelerated, w->WindowMode());
    return w;
}

void SdlWindow::Tell(const std::string& title, const std::string& message) {
    if (offscreen_) return;  // nobody would see it, and nobody could close it
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), message.c_str(), window_) != 0)
        Debug::LogWarning(std::string("the message window could not be shown: ") + SDL_GetError());
}

DisplayMode SdlWindow::WindowMode() const {
    // The window's own size, not the screen's; the rate is its screen's, 0 when that is not known.
    DisplayMode mode;
    SDL_GetWindowSize(window_, &mode.width, &mode.height);
    SDL_DisplayMode dm;
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &dm) == 0) mode.refreshRate = dm.refresh_rate;
    return mode;
}

SdlWindow::~SdlWindow() {
    Pictures::SetStore(nullptr);
    DeviceInfo::ClearGraphics();
    audio_.reset();
    drawer_.reset();
    text_.reset();
    pictures_.reset();
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (view_) SDL_FreeSurface(view_);
    if (block_) SDL_FreeSurface(block_);
    std::free(blockPixels_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    gWindowOpen = false;
}

// ------------------------------------------------------------------ events

Letterbox SdlWindow::windowLetterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return ComputeLetterbox(w, h);
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::ToggleFullscreen() {
    if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogWarning(std::string("could not switch full screen: ") + SDL_GetError());
}

void SdlWindow::QueuePointer(Engine& engine, int kind, float x, float y) {
    MappedPoint m = WindowToScreen(windowLetterbox(), x, y);
    switch (kind) {
        case kPress:
            if (!m.inside || pointerDown_) return;  // the bars hold nothing to press
            pointerDown_ = true;
            engine.QueuePointer({PointerEvent::Kind::Press, m.screen});
            break;
        case kMove:
            engine.QueuePointer({PointerEvent::Kind::Move, m.screen});
            break;
        case kRelease:
            if (!pointerDown_) return;
            pointerDown_ = false;
            engine.QueuePointer({PointerEvent::Kind::Release, m.screen});
            break;
    }
}

bool SdlWindow::PumpEvents(Engine& engine) {
    // The engine applies a frame's backspaces before its typed text, so a
    // backspace that follows typing in the same frame is applied here.
    std::string typed;
    SDL_Event e;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointerDown_) {
                    // The press can't end in a window that lost the focus: end it here.
                    pointerDown_ = false;
                    engine.QueuePointer({PointerEvent::Kind::Release, engine.pointerPosition()});
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetWindowSize(window_, &ww, &wh);
                    DeviceInfo::SetDisplay(WindowMode());
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    QueuePointer(engine, kPress, float(e.button.x), float(e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    QueuePointer(engine, kRelease, float(e.button.x), float(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) QueuePointer(engine, kMove, float(e.motion.x), float(e.motion.y));
                break;
            case SDL_FINGERDOWN:
                if (finger_ < 0) {
                    finger_ = (long long)e.tfinger.fingerId;
                    QueuePointer(engine, kPress, e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                }
                break;
            case SDL_FINGERMOTION:
                if ((long long)e.tfinger.fingerId == finger_)
                    QueuePointer(engine, kMove, e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                break;
            case SDL_FINGERUP:
                if ((long long)e.tfinger.fingerId == finger_) {
                    finger_ = -1;
                    QueuePointer(engine, kRelease, e.tfinger.x * float(ww), e.tfinger.y * float(wh));
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym != SDLK_BACKSPACE) break;  // repeats while held
                if (typed.empty()) {
                    engine.QueueBackspace();
                } else {
                    size_t i = typed.size() - 1;
                    while (i > 0 && (static_cast<unsigned char>(typed[i]) & 0xC0) == 0x80) --i;
                    typed.erase(i);
                }
                break;
            case SDL_KEYUP: {
                std::string name = EngineKeyName(SDL_GetKeyName(e.key.keysym.sym));
                if (!name.empty()) engine.QueueKeyUp(name);
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                break;
            }
            case SDL_TEXTINPUT: typed += e.text.text; break;
            case SDL_RENDER_DEVICE_RESET: ResetDevice(); break;
            default: break;
        }
    }
    if (!typed.empty()) engine.QueueText(typed);
    return !closed_ && !system_.quitRequested();
}

double SdlWindow::FrameSeconds() {
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastCounter_ == 0) {
        lastCounter_ = now;
        return 1.0 / 60.0;
    }
    double d = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return d;
}

// ------------------------------------------------------------------ drawing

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

void SdlWindow::Render(Engine& engine) {
    if (!EnsureCanvas(CanvasScale())) return;
    if (software_) {
        drawer_->Draw(engine, canvasScale_, view_);
        SDL_RenderFlush(renderer_);  // every pixel in memory before it is shown or read
    } else {
        SDL_SetRenderTarget(renderer_, canvas_);
        drawer_->Draw(engine, canvasScale_);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    drawn_ = true;
    audio_->Sync(engine);
    bool typing = false;
    for (auto* f : engine.FindObjectsOfType<InputField>())
        if (f->isFocused()) typing = true;
    if (typing != textInput_) {
        textInput_ = typing;
        if (typing) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}

void SdlWindow::Present() {
    if (software_) {
        PresentSoftware();
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        int w = 0, h = 0;
        if (canvas_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
            Letterbox box = ComputeLetterbox(w, h);
            SDL_Rect dst{int(std::lround(box.offsetX)), int(std::lround(box.offsetY)), int(std::lround(box.width)),
                         int(std::lround(box.height))};
            if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
        }
        SDL_RenderPresent(renderer_);
    }
    // On a screen without vsync, keep to about 60 frames a second rather than
    // spinning the processor; offscreen runs (tests, screenshots) go flat out.
    uint64_t freq = SDL_GetPerformanceFrequency(), now = SDL_GetPerformanceCounter();
    if (!vsync_ && !offscreen_ && lastPresent_ != 0) {
        double spent = double(now - lastPresent_) / double(freq), frame = 1.0 / 60.0;
        if (spent < frame) {
            SDL_Delay(Uint32((frame - spent) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    lastPresent_ = now;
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

void SdlWindow::ResetDevice() {
    // The renderer lost every texture: make them again from the pictures.
    drawer_.reset();
    text_->Clear();
    pictures_->Clear();
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    drawn_ = false;
    drawer_ = std::make_unique<SdlDrawer>(renderer_, *pictures_, *text_, software_);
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

namespace {

// An SDL stream that writes into a string; SDL has no growing memory stream.
struct MemorySink {
    std::string* bytes;
    size_t pos = 0;
};

bool EncodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    MemorySink sink{&out};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return Sint64(static_cast<MemorySink*>(c->hidden.unknown.data1)->bytes->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto* m = static_cast<MemorySink*>(c->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(m->pos) : Sint64(m->bytes->size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        m->pos = size_t(base + offset);
        return Sint64(m->pos);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t num) -> size_t {
        auto* m = static_cast<MemorySink*>(c->hidden.unknown.data1);
        size_t n = size * num;
        if (m->bytes->size() < m->pos + n) m->bytes->resize(m->pos + n);
        m->bytes->replace(m->pos, n, static_cast<const char*>(data), n);
        m->pos += n;
        return num;
    };
    rw->close = [](SDL_RWops* c) -> int { SDL_FreeRW(c); return 0; };
    return IMG_SavePNG_RW(surface, rw, /*freedst=*/1) == 0;
}

}  // namespace

bool SdlWindow::SaveScreenshot(const std::string& path) {
    Pixels px;
    if (!ReadCanvas(px)) {
        Debug::LogWarning("no screenshot written to '" + path + "': no frame has been drawn");
        return false;
    }
    for (auto& p : px.argb) p |= 0xff000000u;  // the screen has no see-through parts
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.argb.data(), px.width, px.height, 32, px.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Debug::LogWarning("no screenshot written to '" + path + "': " + SDL_GetError());
        return false;
    }
    // Encoded to memory first, then written through the one safe writer, so a
    // link, FIFO or device at the target is refused instead of written through.
    std::string png;
    bool ok = EncodePng(s, png);
    std::string why = ok ? "" : IMG_GetError();
    SDL_FreeSurface(s);
    if (ok) ok = Files::WriteAllTextAtomic(path, png, why);
    if (!ok) Debug::LogWarning("no screenshot written to '" + path + "': " + why);
    return ok;
}

// ------------------------------------------------------------------ preparing a scene

std::vector<std::function<void()>> SdlWindow::PreloadTasks(Scene& scene) {
    float s = canvas_ || view_ ? canvasScale_ : CanvasScale();
    // The staged scene's own camera decides how large its sprites are drawn.
    Camera* cam = nullptr;
    for (auto& r : scene.roots())
        for (auto* c : r->GetComponentsInChildren<Camera>(true))
            if (!cam && c->gameObject().tag == "MainCamera") cam = c;
    if (!cam) cam = Camera::main();
    float k = (cam && cam->orthographicSize > 0 ? float(kCanvasH) * 0.5f / cam->orthographicSize : 1.0f) * s;

    struct Size {
        int w, h;
        bool fitAspect;
        bool operator<(const Size& o) const { return std::tie(w, h, fitAspect) < std::tie(o.w, o.h, o.fitAspect); }
    };
    std::map<std::string, std::set<Size>> wanted;
    auto want = [&](const std::string& name, float w, float h, bool fit = false) {
        if (name.empty() || w < 0.5f || h < 0.5f) return;
        wanted[name].insert({int(std::lround(w)), int(std::lround(h)), fit});
    };
    for (auto& root : scene.roots())
        root->Walk([&](GameObject& g) {
            Vector3 ls = g.lossyScale();
            for (auto& comp : g.components()) {
                Component* c = comp.get();
                if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
                    want(sr->sprite.name, sr->size.x * std::fabs(ls.x) * k, sr->size.y * std::fabs(ls.y) * k);
                } else if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                    if (mr->materials.empty()) continue;
                    auto t = mr->materials.front().textures.find("_MainTex");
                    if (t != mr->materials.front().textures.end())
                        want(t->second.name, mr->size.x * std::fabs(ls.x) * k, mr->size.y * std::fabs(ls.y) * k);
                } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                    want(ps->sprite.name, std::max(1.0f, ps->size * k), std::max(1.0f, ps->size * k));
                } else if (auto* img = dynamic_cast<Image*>(c)) {
                    Rect r = img->canvasRect();
                    want(img->sprite.name, r.size.x * s, r.size.y * s, img->preserveAspect);
                }
            }
        }, true);

    std::vector<std::function<void()>> tasks;
    std::weak_ptr<SdlPictures> pictures = pictures_;
    for (auto& [name, sizes] : wanted)
        tasks.push_back([pictures, name = name, sizes = std::vector<Size>(sizes.begin(), sizes.end())] {
            auto p = pictures.lock();
            if (!p) return;  // the window closed meanwhile
            for (const Size& z : sizes) {
                float nw, nh;
                if (z.fitAspect && p->NaturalSize(name, nw, nh) && nh > 0) {
                    PixelRect box = FitInside({0, 0, float(z.w), float(z.h)}, nw / nh);
                    p->Prepare(name, int(std::lround(box.w)), int(std::lround(box.h)));
                } else {
                    p->Prepare(name, z.w, z.h);
                }
            }
        });
    return tasks;
}

}  // namespace pz
