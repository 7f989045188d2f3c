#include <gtest/gtest.h>

#include "backends/draw/DrawMath.h"

namespace pz {
namespace {

TEST(DrawMath, FilledImageCropsFromTheLeft) {
    const PixelRect dest{100, 50, 708, 52};
    struct Case {
        float fill;
        bool visible;
        float sourceW, destW;
    };
    const Case cases[] = {
        {0, false, 0, 0}, {-0.5f, false, 0, 0},      // nothing at all
        {0.5f, true, 354, 354}, {0.25f, true, 177, 177},
        {1, true, 708, 708}, {3, true, 708, 708},     // never past the whole picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        FilledPart p = FillFromLeft(708, 52, dest, c.fill);
        EXPECT_EQ(p.visible, c.visible);
        if (!c.visible) continue;
        // The left part of the picture, at full height: cropped, not squashed.
        EXPECT_EQ(p.source, (PixelRect{0, 0, c.sourceW, 52}));
        EXPECT_EQ(p.destination, (PixelRect{100, 50, c.destW, 52}));
    }
    // A picture rasterised at twice the size crops the same share.
    FilledPart big = FillFromLeft(1416, 104, dest, 0.5f);
    EXPECT_EQ(big.source, (PixelRect{0, 0, 708, 104}));
    EXPECT_EQ(big.destination.w, 354);
}

TEST(DrawMath, ColoursBecomeBytes) {
    struct Case {
        Color in;
        Rgba8 out;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, {255, 255, 255, 255}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{0.5f, 0.25f, 0.75f, 0.5f}, {128, 64, 191, 128}},
        {{2, -1, 1.0001f, 0.999f}, {255, 0, 255, 255}},  // out of range is clamped
    };
    for (const Case& c : cases) EXPECT_EQ(ToRgba8(c.in), c.out);
    Color nan{std::nanf(""), 1, 1, 1};
    EXPECT_EQ(ToRgba8(nan).r, 0);
    EXPECT_EQ(Multiply({0.5f, 1, 0.2f, 0.5f}, {0.5f, 0.5f, 1, 0.5f}), (Color{0.25f, 0.5f, 0.2f, 0.25f}));
}

TEST(DrawMath, ButtonLooks) {
    ButtonLook idle = LookOfButton(false, true);
    EXPECT_EQ(idle.tint, Color::white());
    EXPECT_EQ(idle.scale, 1);
    ButtonLook down = LookOfButton(true, true);
    EXPECT_LT(down.tint.r, 1);  // darker
    EXPECT_EQ(down.tint.a, 1);
    EXPECT_NEAR(down.scale, 0.95f, 1e-6);
    ButtonLook off = LookOfButton(true, false);  // a press can't make a dead button look alive
    EXPECT_LT(off.tint.r, 1);
    EXPECT_LT(off.tint.a, 1);  // see-through
    EXPECT_EQ(off.scale, 1);
}

TEST(DrawMath, FitInsideKeepsTheAspect) {
    EXPECT_EQ(FitInside({0, 0, 200, 100}, 1), (PixelRect{50, 0, 100, 100}));
    EXPECT_EQ(FitInside({0, 0, 100, 200}, 2), (PixelRect{0, 75, 100, 50}));
    EXPECT_EQ(FitInside({10, 10, 100, 50}, 0), (PixelRect{10, 10, 100, 50}));  // unknown aspect: the box
}

}  // namespace
}  // namespace pz
