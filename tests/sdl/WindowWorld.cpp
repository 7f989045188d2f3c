/*
 * Runs the real SDL front end around a headless world, so tests can send input through SDL's queue
 * and read back what was drawn. The constructor hooks the window into the engine, and the
 * destructor unhooks it before destroying it. Pushed events wait in the queue until the next
 * Frame, which pumps them, steps the engine (drawing through the render hook) and presents. The
 * free functions read the resulting pixels by screen point, turning a bottom-left origin into rows
 * stored from the top.
 */
#include "WindowWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "platform/scene/Camera.h"
#include "platform/scene/UI.h"

namespace pz::test {

WindowWorld::WindowWorld() {
    // The real window code, with no display and no speakers.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL reads both variables when it starts video and audio, so they are set before the window
    // is created.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FrontendOptions o;
    o.assetsDir = std::string(PIZZA_SOURCE_DIR) + "/assets";
    std::string error;
    fe = SdlWindow::Create(o, error);
    // ASSERT cannot be used in a constructor, so the failure is added by hand. The hooks stay
    // unset and fe stays null, so a test must not go on to Frame or Shot.
    if (!fe) {
        ADD_FAILURE() << "no window: " << error;
        return;
    }
    w.engine.SetSystem(&fe->system());
    w.engine.render = [this] { fe->Render(w.engine); };
    w.engine.preloadTasks = [this](Scene& s) { return fe->PreloadTasks(s); };
}

WindowWorld::~WindowWorld() {
    // The engine is a member and outlives this body, so its pointers into the window are dropped
    // before fe is destroyed.
    w.engine.render = nullptr;
    w.engine.preloadTasks = nullptr;
    w.engine.SetSystem(nullptr);
    fe.reset();
}

bool WindowWorld::Frame(int frames) {
    bool open = true;
    for (int i = 0; i < frames; ++i) {
        // PumpEvents stands left of && so events are still pumped after a close. Once false, the
        // result stays false for the remaining frames.
        open = fe->PumpEvents(w.engine) && open;
        w.engine.Step(HeadlessWorld::kFrame);
        fe->Present();
    }
    return open;
}

// Rounds to the nearest whole frame at 60 a second: 0.33 s is 19.8 frames, so 20 are run.
void WindowWorld::FrameSeconds(double seconds) { Frame(int(seconds * 60 + 0.5)); }

Pixels WindowWorld::Shot() {
    Pixels p;
    EXPECT_TRUE(fe->ReadCanvas(p));
    return p;
}

Vector2 WindowWorld::WindowPointOf(Vector2 screen) const { return ScreenToWindow(fe->windowLetterbox(), screen); }

void WindowWorld::PushMouse(Uint32 type, Vector2 p) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so a move fills its motion member and a press or release its button
    // member. Both take window coordinates, not screen points.
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(fe->window());
        e.motion.x = int(p.x);
        e.motion.y = int(p.y);
    } else {
        e.button.windowID = SDL_GetWindowID(fe->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = int(p.x);
        e.button.y = int(p.y);
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void WindowWorld::PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(fe->window());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void WindowWorld::ClickThroughSdl(const GameObject& go) {
    Vector2 at = WindowPointOf(ScreenPointOf(go));
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    // The press gets a frame of its own, so the engine sees press and release in separate steps.
    Frame();
    PushMouse(SDL_MOUSEBUTTONUP, at);
    Frame();
}

GameObject* WindowWorld::SceneWithCanvas(const std::string& name, Color sky) {
    w.engine.RegisterScene(name, [sky]() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = sky;
        GameObject::Create("Canvas")->AddComponent<Canvas>();
    });
    w.Load(name);
    return w.engine.activeScene()->Find("Canvas");
}

uint32_t PixelAt(const Pixels& p, Vector2 s) {
    int x = std::clamp(int(s.x), 0, p.width - 1);
    // Screen y counts up and rows count down: in a 720-high frame y 0 reads row 719, while y 720
    // gives -1 and is clamped to row 0.
    int y = std::clamp(p.height - 1 - int(s.y), 0, p.height - 1);
    return p.argb[size_t(y) * size_t(p.width) + size_t(x)];
}

Rgb RgbOf(uint32_t c) { return {int((c >> 16) & 0xff), int((c >> 8) & 0xff), int(c & 0xff)}; }

bool Near(uint32_t c, Rgb want, int tol) {
    Rgb got = RgbOf(c);
    return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
}

Rect ScreenRectOf(const GameObject& go) {
    Rect r = go.GetComponent<Graphic>()->canvasRect();
    // canvasRect is measured from the canvas's middle; adding half of 1280×720 moves the origin to
    // the bottom left.
    r.center = {r.center.x + 640, r.center.y + 360};
    return r;
}

namespace {
template <class F> void EachPixel(const Pixels& p, const Rect& r, F&& f) {
    // Stays 2 pixels inside each edge, which keeps blended borders out of the count. A centre of
    // 100 and width of 40 visits columns 82 to 117; a rectangle 4 wide or less visits none.
    int x0 = std::max(0, int(r.center.x - r.size.x / 2) + 2), x1 = std::min(p.width, int(r.center.x + r.size.x / 2) - 2);
    int y0 = std::max(0, int(r.center.y - r.size.y / 2) + 2), y1 = std::min(p.height, int(r.center.y + r.size.y / 2) - 2);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(p.argb[size_t(p.height - 1 - y) * size_t(p.width) + size_t(x)]);
}
}  // namespace

int DistinctColours(const Pixels& p, const Rect& r) {
    std::map<uint32_t, int> seen;
    EachPixel(p, r, [&](uint32_t c) { seen[c]++; });
    return int(seen.size());
}

uint32_t CommonColour(const Pixels& p, const Rect& r) {
    std::map<uint32_t, int> seen;
    // Alpha is masked off, so shades differing only in alpha count as one here, unlike in
    // DistinctColours. A tie goes to the lowest RGB value, since the map runs upwards and only a
    // larger count wins; an empty area gives 0.
    EachPixel(p, r, [&](uint32_t c) { seen[c & 0xffffff]++; });
    uint32_t best = 0;
    int n = -1;
    for (auto& [c, k] : seen)
        if (k > n) { best = c; n = k; }
    return best;
}

}  // namespace pz::test
