#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/Letterbox.h"
#include "backends/draw/MaskCompositor.h"
#include "backends/sdl/SdlSystem.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Frontend.h"

namespace pz {

class SdlAudio;
class SdlDrawer;
class SdlPictures;
class SdlText;

// The window front end. Each frame is drawn into a canvas of the letterboxed
// size (at most twice 1280×720), which Present() puts in the window with black
// bars; the canvas keeps the last frame for screenshots. With a graphics card
// the canvas is a texture. Without one it is memory of ours that SDL's
// software renderer draws into and Present() copies to the window's surface,
// so plain see-through rectangles (dims) can be blended there directly.
//
// Pointer: mouse and the first finger are one pointer. A press in the black
// bars is ignored (nothing of the game is there); moves and releases outside
// the canvas are clamped to its edge, so a drag may leave it and a held press
// is always let go.
class SdlWindow final : public IFrontend {
public:
    static std::unique_ptr<SdlWindow> Create(const FrontendOptions& options, std::string& error);
    ~SdlWindow() override;

    bool PumpEvents(Engine& engine) override;
    void Render(Engine& engine) override;
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;
    double FrameSeconds() override;
    ISystemServices& system() override { return system_; }
    std::vector<std::function<void()>> PreloadTasks(Scene& scene) override;

    // The last drawn frame at 1280×720; false when nothing was drawn yet.
    bool ReadCanvas(Pixels& out);
    // Where the canvas sits in the window, in the window's own coordinates (those of mouse events).
    Letterbox windowLetterbox() const;
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool software() const { return software_; }
    SdlPictures& pictures() { return *pictures_; }
    SdlAudio& audio() { return *audio_; }
    SdlSystem& sdlSystem() { return system_; }
    SdlText& text() { return *text_; }
    SdlDrawer& drawer() { return *drawer_; }
    bool fullscreen() const;
    DisplayMode WindowMode() const;
    void Tell(const std::string& title, const std::string& message) override;
    void KeepPicturesIn(const std::string& folder) override;
    void ToggleFullscreen();

private:
    SdlWindow() = default;
    float CanvasScale() const;
    bool EnsureCanvas(float scale);
    void QueuePointer(Engine& engine, int kind, float x, float y);
    void ResetDevice();
    bool MakeSoftwareCanvas();
    void ShapeBlock(int w, int h);
    void PresentSoftware();
    bool ReadSoftwareCanvas(Pixels& out);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;  // with a graphics card
    // Drawing in memory: the renderer draws into `block_`, memory for the
    // largest canvas (blockW_×blockH_) so that a resize keeps the renderer and
    // every texture; `view_` is this frame's canvas over the same pixels.
    void* blockPixels_ = nullptr;
    SDL_Surface* block_ = nullptr;
    SDL_Surface* view_ = nullptr;
    int blockW_ = 0, blockH_ = 0;
    bool packRows_ = true;  // the block reshaped to the canvas (see ShapeBlock)
    int canvasW_ = 0, canvasH_ = 0;
    float canvasScale_ = 1;
    bool software_ = false;
    bool offscreen_ = false;
    bool vsync_ = false;
    uint64_t lastPresent_ = 0;
    Uint32 canvasFormat_ = SDL_PIXELFORMAT_ARGB8888;
    bool drawn_ = false;
    bool closed_ = false;
    bool pointerDown_ = false;
    long long finger_ = -1;  // the finger acting as the pointer
    bool textInput_ = false;
    uint64_t lastCounter_ = 0;
    std::string assetsDir_;
    SdlSystem system_;
    std::shared_ptr<SdlPictures> pictures_;  // shared with preparation tasks, which may outlive a frame
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlDrawer> drawer_;
    std::unique_ptr<SdlAudio> audio_;
};

}  // namespace pz
