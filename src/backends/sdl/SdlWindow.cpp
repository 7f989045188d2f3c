/*
 * Opens the SDL window and runs its frame: Create() builds the parts in order of dependence, and
 * the destructor takes them down again. Render() draws the scene into a canvas and Present() shows
 * that canvas in the window, so drawing does not depend on the window's shape. The software_ flag,
 * settled in Create(), picks between a canvas texture and a canvas in memory for both steps.
 * Render() also brings sound and text input in line with the engine. ResetDevice() rebuilds what a
 * lost graphics device took away.
 */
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
bool gWindowOpen = false;  // SDL is process-wide: one window at a time

// A variable set to an empty string counts as unset.
bool Unset(const char* var) {
    const char* v = std::getenv(var);
    return !v || !*v;
}

}  // namespace

std::unique_ptr<IFrontend> CreateSdlFrontend(const FrontendOptions& options, std::string& error) {
    return SdlWindow::Create(options, error);
}

// Returns null with `error` filled in on failure. Once the SdlWindow object exists, an early
// return is enough to clean up: its destructor copes with parts that were not made yet, shuts SDL
// down and frees the one-window flag.
std::unique_ptr<SdlWindow> SdlWindow::Create(const FrontendOptions& options, std::string& error) {
    if (gWindowOpen) {
        error = "a game window is already open";
        return nullptr;
    }
    // No display: draw offscreen and play into the void, so screenshots work anywhere.
    if (Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) {
        // A driver named in the environment is left as the user chose it.
        if (Unset("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (Unset("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Hints go in before SDL starts, because the video system reads some of them while starting.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // until the game asks otherwise
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");       // fingers are read as fingers
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Pizza Chef");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("the window system did not start: ") + SDL_GetError();
        // No SdlWindow exists yet, so no destructor would do this.
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    gWindowOpen = true;
    // Asks which driver really started, since the environment may have picked an offscreen one
    // even where a display exists.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool offscreen = driver == "offscreen" || driver == "dummy";
    // Drawing in memory: no GPU path for the window surface (probing one costs a tenth of a second).
    if (offscreen) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // Landscape at the canvas size, smaller when the screen is.
    int width = kCanvasW, height = kCanvasH;
    SDL_Rect usable;
    if (!offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // For a 1280×720 canvas and a usable area of 1366×768, the width would allow 1.01 and the
        // height 0.96, so the window opens at 1228×691. The margins leave room for the window's
        // frame, and the 1.0 keeps it from opening larger than the canvas.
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
        // The canvas is a texture that gets drawn into. A renderer that can't do that is dropped,
        // and the software path below takes over.
        if (w->renderer_ && (SDL_GetRendererInfo(w->renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE))) {
            SDL_DestroyRenderer(w->renderer_);
            w->renderer_ = nullptr;
        }
    }
    // Reached both when offscreen and when no usable accelerated renderer was found.
    if (!w->renderer_) {
        w->software_ = true;
        // Drawing in memory, a canvas in the window's own format is shown with a plain copy.
        Uint32 f = SDL_GetWindowPixelFormat(w->window_);
        // Any other window format leaves the canvas at its ARGB8888 default.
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
    // Vsync was asked for but may not be granted, so the answer is read back: Present() paces
    // frames itself when it is missing.
    w->vsync_ = SDL_GetRendererInfo(w->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    w->offscreen_ = offscreen;

    w->assetsDir_ = options.assetsDir.empty() ? std::string("assets") : options.assetsDir;
    // The drawer works with the pictures and the text, so they are made before it, and the
    // destructor drops it before them.
    w->pictures_ = std::make_shared<SdlPictures>(w->renderer_, w->assetsDir_);
    w->text_ = std::make_unique<SdlText>(w->renderer_, LocateFonts(options.fontPath));
    w->drawer_ = std::make_unique<SdlDrawer>(w->renderer_, *w->pictures_, *w->text_, w->software_);
    w->audio_ = std::make_unique<SdlAudio>(w->assetsDir_);
    // The game's logo in the task bar.
    if (Files::Exists(Files::Join(w->assetsDir_, "art/splash_logo.svg")))
        if (SDL_Surface* icon = w->pictures_->Rasterised("art/splash_logo", 64, 64)) {
            // SDL keeps its own copy of the icon, so the surface can be freed at once.
            SDL_SetWindowIcon(w->window_, icon);
            SDL_FreeSurface(icon);
        }
    // SDL may start with text input on. Stopping it makes the real state match textInput_, which
    // Render() compares against.
    SDL_StopTextInput();  // on while a text field has the focus
    Pictures::SetDecoder(&SdlPictures::DecodePng);
    // A plain pointer is handed out here; the destructor takes it back before the pictures go.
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

void SdlWindow::KeepPicturesIn(const std::string& folder) { pictures_->KeepRastersIn(folder); }

DisplayMode SdlWindow::WindowMode() const {
    // The window's own size, not the screen's; the rate is its screen's, 0 when that is not known.
    DisplayMode mode;
    SDL_GetWindowSize(window_, &mode.width, &mode.height);
    SDL_DisplayMode dm;
    // The display index is negative on failure; the first display is asked then.
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &dm) == 0) mode.refreshRate = dm.refresh_rate;
    return mode;
}

// Runs on half-built windows too, hence the null checks. Global hooks go first, so nothing reaches
// the parts being freed. Textures must go before their renderer, the renderer before the surface
// it draws into, and the surfaces before the pixel memory under them. The window flag is cleared
// last, when SDL is down and may be started again.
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

// ------------------------------------------------------------------ the frame

void SdlWindow::Render(Engine& engine) {
    // Without a canvas the whole frame is skipped, sound and text input included.
    if (!EnsureCanvas(CanvasScale())) return;
    if (software_) {
        drawer_->Draw(engine, canvasScale_, view_);
        SDL_RenderFlush(renderer_);  // every pixel in memory before it is shown or read
    } else {
        SDL_SetRenderTarget(renderer_, canvas_);
        drawer_->Draw(engine, canvasScale_);
        // Back to the window, so that later drawing does not land in the canvas.
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    drawn_ = true;
    audio_->Sync(engine);
    bool typing = false;
    for (auto* f : engine.FindObjectsOfType<InputField>())
        if (f->isFocused()) typing = true;
    // SDL is told only when the state changes, so text input is not restarted on each frame while
    // a field keeps the focus.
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
        // This black is what shows as the bars around the canvas.
        SDL_RenderClear(renderer_);
        int w = 0, h = 0;
        // The output size is in real pixels, which on a high-density screen can be more than the
        // window size that mouse events use.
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
    // The first frame has no earlier one to measure from, so it does not wait.
    if (!vsync_ && !offscreen_ && lastPresent_ != 0) {
        double spent = double(now - lastPresent_) / double(freq), frame = 1.0 / 60.0;
        if (spent < frame) {
            // A frame that took 10 ms has 6.67 ms left and sleeps 6, as the cast drops the
            // fraction.
            SDL_Delay(Uint32((frame - spent) * 1000.0));
            // Read again after the sleep; otherwise the wait would count as time spent in the next
            // frame, which would then wait too little.
            now = SDL_GetPerformanceCounter();
        }
    }
    lastPresent_ = now;
}

void SdlWindow::ResetDevice() {
    // The renderer lost every texture: make them again from the pictures.
    drawer_.reset();
    // The text and picture objects are emptied, not replaced, so the pointer given to
    // Pictures::SetStore() stays good and opened fonts are kept.
    text_->Clear();
    pictures_->Clear();
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    // There is no last frame to read until Render() has run again.
    drawn_ = false;
    drawer_ = std::make_unique<SdlDrawer>(renderer_, *pictures_, *text_, software_);
}

// The desktop flag contains the plain full-screen bit, so this is true for either kind of full
// screen.
bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// The state is read from SDL each time and not stored here, so a failed switch can't leave it
// wrong.
void SdlWindow::ToggleFullscreen() {
    if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Debug::LogWarning(std::string("could not switch full screen: ") + SDL_GetError());
}

// Gives the time since the previous call, so call it once a frame. The first call has nothing to
// measure and answers 1/60. A long stall is returned in full: a quarter of a second comes back as
// 0.25.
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

}  // namespace pz
