// Downloaded pictures drawn by the real window: bytes registered under a
// sprite name show on screen, a new picture of that name replaces the old,
// and bytes that do not decode change nothing.
#ifdef PIZZA_HAS_WINDOW
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backends/sdl/SdlWindow.h"
#include "platform/scene/Camera.h"
#include "platform/scene/UI.h"
#include "platform/services/Pictures.h"
#include "support/HeadlessWorld.h"

using namespace pz;

namespace {

// Makes a 32 by 32 PNG of one colour in memory. SDL writes into a buffer of fixed size, and 64 KiB
// is ample for a picture of 4096 raw bytes.
std::string PngOf(uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    std::string bytes(64 * 1024, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    // The 0 keeps the stream open after saving, because its position is still needed to cut the
    // buffer to the bytes written.
    IMG_SavePNG_RW(s, rw, 0);
    bytes.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

struct Window {
    test::HeadlessWorld w;
    std::unique_ptr<SdlWindow> fe;
    Window() {
        // Set before the window is created, as SDL reads these when it starts its video and audio;
        // no display or sound device is needed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FrontendOptions o;
        o.assetsDir = std::string(PIZZA_SOURCE_DIR) + "/assets";
        std::string error;
        fe = SdlWindow::Create(o, error);
        if (fe) w.engine.render = [this] { fe->Render(w.engine); };
    }
    ~Window() {
        // The hook draws through the window, so it is taken off before the window is destroyed.
        w.engine.render = nullptr;
        fe.reset();
    }
    uint32_t Middle() {
        fe->PumpEvents(w.engine);
        // The step draws the frame through the hook, so the canvas read next holds the current
        // picture.
        w.engine.Step(1.0 / 60);
        Pixels p;
        EXPECT_TRUE(fe->ReadCanvas(p));
        // The mask drops the alpha byte: 0xffe4473b becomes 0xe4473b.
        return p.argb[size_t(p.height / 2) * size_t(p.width) + size_t(p.width / 2)] & 0xffffff;
    }
};

TEST(DownloadedPictureWindow, RegisteredBytesAreDrawnAndReplacedByName) {
    Window win;
    ASSERT_TRUE(win.fe);
    win.w.EmptyScene();
    auto* cam = GameObject::Create("MainCamera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* img = GameObject::Create("Icon", canvas)->AddComponent<Image>();
    // The sprite is set before any picture has that name; it is the name that ties the image to
    // whatever is registered later.
    img->sprite = Sprite("downloaded/test_icon");
    img->size = {400, 400};

    std::string error;
    ASSERT_TRUE(Pictures::Register("downloaded/test_icon", PngOf(0xffe4473b), error)) << error;
    EXPECT_EQ(win.Middle(), 0xe4473bu);
    ASSERT_TRUE(Pictures::Register("downloaded/test_icon", PngOf(0xff4caf50), error)) << error;
    EXPECT_EQ(win.Middle(), 0x4caf50u);

    std::string broken = PngOf(0xff000000);
    // A PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the header whole and
    // cut the next chunk short.
    broken.resize(40);  // a sound header, nothing behind it
    EXPECT_FALSE(Pictures::Register("downloaded/test_icon", broken, error));
    EXPECT_NE(error.find("does not decode"), std::string::npos) << error;
    EXPECT_EQ(win.Middle(), 0x4caf50u) << "the last good picture stays";
}

}  // namespace
#endif
