/*
 * Tests the mapping between window pixels and the 1280×720 screen in both directions.
 * ComputeLetterbox finds one scale that fits the whole canvas and centres it between bars.
 * WindowToScreen removes the bars, turns y upside down and says whether the point was on the
 * canvas, and ScreenToWindow goes back.
 */
#include <gtest/gtest.h>

#include "backends/sdl/Letterbox.h"

namespace pz {
namespace {

// Window corners and middle land on the canvas's corners and middle (screen
// points have their origin bottom left); bar presses report outside.
TEST(Letterbox, MapsWindowPointsThroughTheBars) {
    struct Case {
        int w, h;
        float scale, offX, offY;
    };
    // The smaller ratio wins. For 1000×1000 that is 1000/1280 = 0.78125, so the canvas is 562.5
    // high with bars of 218.75. For 2560×1080 it is 1.5, so the canvas is 1920 wide with bars of
    // 320.
    const Case cases[] = {
        {1280, 720, 1.0f, 0, 0},
        {1920, 1080, 1.5f, 0, 0},
        {1000, 1000, 1000.0f / 1280.0f, 0, (1000 - 562.5f) / 2},
        {2560, 1080, 1.5f, (2560 - 1920) / 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Letterbox box = ComputeLetterbox(c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.offsetX, c.offX);
        EXPECT_FLOAT_EQ(box.offsetY, c.offY);

        struct Probe {
            float wx, wy, sx, sy;
        };
        float x0 = c.offX, y0 = c.offY, x1 = c.offX + 1280 * c.scale, y1 = c.offY + 720 * c.scale;
        const Probe probes[] = {
            {x0, y0, 0, 720},  // top left of the canvas
            {x1, y0, 1280, 720},
            {x0, y1, 0, 0},  // bottom left: the screen's origin
            {x1, y1, 1280, 0},
            {c.w / 2.0f, c.h / 2.0f, 640, 360},
        };
        for (const Probe& p : probes) {
            MappedPoint m = WindowToScreen(box, p.wx, p.wy);
            // The right and bottom edges count as inside too, not just the left and top ones.
            EXPECT_TRUE(m.inside);
            EXPECT_NEAR(m.screen.x, p.sx, 1e-3);
            EXPECT_NEAR(m.screen.y, p.sy, 1e-3);
            Vector2 back = ScreenToWindow(box, m.screen);
            EXPECT_NEAR(back.x, p.wx, 1e-3);
            EXPECT_NEAR(back.y, p.wy, 1e-3);
        }
    }
}

TEST(Letterbox, BarPointsAreOutsideAndClampedToTheEdge) {
    Letterbox tall = ComputeLetterbox(1000, 1000);  // bars above and below
    // The top bar is 218.75 high, so y 10 lies in it and is held at 720. Only the axis in the bar
    // is clamped: x 500 still maps to 640.
    MappedPoint top = WindowToScreen(tall, 500, 10);
    EXPECT_FALSE(top.inside);
    EXPECT_FLOAT_EQ(top.screen.y, 720);
    EXPECT_FLOAT_EQ(top.screen.x, 640);
    MappedPoint bottom = WindowToScreen(tall, 10, 995);
    EXPECT_FALSE(bottom.inside);
    EXPECT_FLOAT_EQ(bottom.screen.y, 0);

    Letterbox wide = ComputeLetterbox(2560, 1080);  // bars left and right
    // The canvas covers window x from 320 to 2240, so 100 and 2500 fall in the left and right
    // bars.
    EXPECT_FALSE(WindowToScreen(wide, 100, 540).inside);
    EXPECT_FLOAT_EQ(WindowToScreen(wide, 100, 540).screen.x, 0);
    EXPECT_FALSE(WindowToScreen(wide, 2500, 540).inside);
    EXPECT_FLOAT_EQ(WindowToScreen(wide, 2500, 540).screen.x, 1280);
}

TEST(Letterbox, MinimisedWindowHasNoCanvas) {
    // A window without size gives scale 0, which the mapping must not divide by; the point is
    // simply reported outside.
    Letterbox none = ComputeLetterbox(0, 0);
    EXPECT_EQ(none.scale, 0);
    EXPECT_FALSE(WindowToScreen(none, 0, 0).inside);
}

}  // namespace
}  // namespace pz
