#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "WindowWorld.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/UI.h"

namespace pz::test {
namespace {

const Rgb kSky{51, 102, 153};
const Rgb kGreen{0, 255, 0}, kRed{255, 0, 0}, kYellow{255, 255, 0}, kMagenta{255, 0, 255};

// A 300x200 green viewport in the middle clipping a red 600x600 picture, and
// inside it a second viewport (200x400, its right half past the first) with a
// yellow 400x400 picture; a magenta bar drawn after them all, clipped by nothing.
class ClippedDrawing : public ::testing::Test {
protected:
    WindowWorld ww;
    GameObject* canvas = nullptr;
    GameObject* red = nullptr;

    void SetUp() override {
        ASSERT_TRUE(ww.fe);
        canvas = ww.SceneWithCanvas("Clipping");
        GameObject* view = Picture("View", canvas, {0, 1, 0, 1}, {300, 200}, {0, 0, 0});
        view->AddComponent<ClipRect>();
        red = Picture("Red", view, {1, 0, 0, 1}, {600, 600}, {0, 0, 0});
        GameObject* inner = Picture("Inner", view, {0, 0, 1, 1}, {200, 400}, {150, 0, 0});
        inner->AddComponent<ClipRect>();
        Picture("Yellow", inner, {1, 1, 0, 1}, {400, 400}, {0, 0, 0});
        Picture("Bar", canvas, {1, 0, 1, 1}, {1280, 40}, {0, -300, 0});
    }
    GameObject* Picture(const char* name, GameObject* parent, Color c, Vector2 size, Vector3 at) {
        GameObject* g = GameObject::Create(name, parent);
        g->localPosition = at;
        auto* img = g->AddComponent<Image>();
        img->sprite = "art/ui_white";
        img->size = size;
        img->color = c;
        return g;
    }
};

// Points relative to the middle of the screen.
struct Probe {
    const char* where;
    Vector2 at;
    Rgb colour;
};

void ExpectColours(const Pixels& p, std::initializer_list<Probe> probes) {
    for (const Probe& pr : probes) {
        uint32_t got = PixelAt(p, Vector2{640, 360} + pr.at);
        Rgb g = RgbOf(got);
        EXPECT_TRUE(Near(got, pr.colour)) << pr.where << ": " << g.r << "," << g.g << "," << g.b;
    }
}

TEST_F(ClippedDrawing, NothingInsideAViewportIsDrawnOutsideItAtAnyWindowSize) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1000, 1000}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(ww.fe->window(), w, h);
        ww.Frame(2);
        ExpectColours(ww.Shot(), {
            {"red inside the viewport", {-100, 0}, kRed},
            {"red cut off left of it", {-200, 0}, kSky},
            {"red cut off above it", {-100, 130}, kSky},
            {"red cut off below it", {-100, -130}, kSky},
            {"yellow where both viewports show", {100, 0}, kYellow},
            {"the inner viewport past the outer one", {200, 0}, kSky},
            {"the inner viewport above the outer one", {100, 150}, kSky},
            {"the bar after them, clipped by nothing", {-600, -300}, kMagenta},
            {"its other end", {600, -300}, kMagenta},
        });
    }
}

TEST_F(ClippedDrawing, AScrolledPictureShowsOnlyWhereItOverlapsTheViewport) {
    red->localPosition = {0, -250, 0};  // now from 50 above the middle down past the screen's bottom
    ww.Frame();
    ExpectColours(ww.Shot(), {
        {"the viewport's own graphic where the picture left", {-100, 80}, kGreen},
        {"the picture inside", {-100, -80}, kRed},
        {"the picture below the viewport", {-100, -150}, kSky},
    });
    red->localPosition = {0, 600, 0};  // moved out of the viewport altogether
    ww.Frame();
    ExpectColours(ww.Shot(), {{"none of it", {-100, 0}, kGreen}, {"nor above it", {-100, 340}, kSky}});
}

}  // namespace
}  // namespace pz::test
