#include <gtest/gtest.h>

#include "backends/draw/MaskCompositor.h"

namespace pz {
namespace {

Pixels Solid(int w, int h, uint32_t argb) {
    Pixels p;
    p.width = w;
    p.height = h;
    p.argb.assign(size_t(w) * size_t(h), argb);
    return p;
}

// A round mask picture: opaque inside the circle, clear outside.
Pixels Disc(int size) {
    Pixels p = Solid(size, size, 0);
    float c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            if (dx * dx + dy * dy <= c * c) p.argb[size_t(y * size + x)] = 0xffffffffu;
        }
    return p;
}

uint8_t A(const Pixels& p, int x, int y) { return p.Alpha(x, y); }

TEST(MaskCompositor, OutsideMaskCutsABiteWhereTheMaskIs) {
    Pixels pizza = Solid(100, 100, 0xffe4473bu);
    Pixels bite = Disc(40);
    // The sprite spans -50..50 in the shared space; the bite sits on its right edge.
    MaskShape m{&bite, 0, 0, {{50, 0}, {40, 40}, 0}};
    ApplyMasks(pizza, {{0, 0}, {100, 100}, 0}, {m}, MaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(A(pizza, 95, 50), 0);    // inside the bite: gone
    EXPECT_EQ(A(pizza, 10, 50), 255);  // far side: whole
    EXPECT_EQ(A(pizza, 50, 5), 255);
    EXPECT_EQ(pizza.argb[size_t(50 * 100 + 10)] & 0xffffffu, 0xe4473bu);  // colours untouched
}

TEST(MaskCompositor, InsideMaskKeepsOnlyWhatTheMasksCover) {
    Pixels sprite = Solid(100, 100, 0xff00ff00u);
    MaskShape rect{nullptr, 10, 10, {{-25, 0}, {50, 100}, 0}};  // the left half, no picture: a full rectangle
    ApplyMasks(sprite, {{0, 0}, {100, 100}, 0}, {rect}, MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(A(sprite, 10, 50), 255);
    EXPECT_EQ(A(sprite, 90, 50), 0);

    Pixels none = Solid(10, 10, 0xff00ff00u);
    ApplyMasks(none, {{0, 0}, {10, 10}, 0}, {}, MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(A(none, 5, 5), 0);  // no mask: nothing inside one
    Pixels keep = Solid(10, 10, 0xff00ff00u);
    ApplyMasks(keep, {{0, 0}, {10, 10}, 0}, {}, MaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(A(keep, 5, 5), 255);
}

TEST(MaskCompositor, FollowsTurnedAndScaledPlacements) {
    // A sprite turned a quarter: its picture's top row lies on the shared space's left.
    Pixels sprite = Solid(100, 50, 0xffffffffu);
    MaskShape left{nullptr, 1, 1, {{-20, 0}, {10, 10}, 0}};
    ApplyMasks(sprite, {{0, 0}, {100, 50}, 90}, {left}, MaskInteraction::VisibleOutsideMask);
    // Shared (-20, 0) is the picture's middle column, top part: row 5, column 50.
    EXPECT_EQ(A(sprite, 50, 5), 0);
    EXPECT_EQ(A(sprite, 50, 45), 255);
    // A sprite drawn at twice its picture's size: pixel coordinates scale with it.
    Pixels big = Solid(50, 50, 0xffffffffu);
    MaskShape corner{nullptr, 1, 1, {{40, 40}, {20, 20}, 0}};
    ApplyMasks(big, {{0, 0}, {100, 100}, 0}, {corner}, MaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(A(big, 45, 5), 0);   // top right of the picture
    EXPECT_EQ(A(big, 5, 45), 255);
}

TEST(MaskCompositor, SoftMaskEdgesGiveSoftCuts) {
    Pixels sprite = Solid(4, 4, 0xffffffffu);
    Pixels half = Solid(4, 4, 0x80ffffffu);  // half opaque everywhere
    MaskShape m{&half, 0, 0, {{0, 0}, {4, 4}, 0}};
    ApplyMasks(sprite, {{0, 0}, {4, 4}, 0}, {m}, MaskInteraction::VisibleOutsideMask);
    EXPECT_NEAR(A(sprite, 1, 1), 127, 1);
}

TEST(MaskCompositor, AffineInverseRoundTrips) {
    Affine2 t = RasterToSpace({{3, -7}, {40, -20}, 30}, 80, 40), inv;
    ASSERT_TRUE(t.Inverse(inv));
    Vector2 p{12.5f, 33};
    Vector2 q = inv(t(p));
    EXPECT_NEAR(q.x, p.x, 1e-3);
    EXPECT_NEAR(q.y, p.y, 1e-3);
    Affine2 flat{0, 0, 0, 0, 1, 1};
    EXPECT_FALSE(flat.Inverse(inv));
}

}  // namespace
}  // namespace pz
