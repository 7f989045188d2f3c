#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "backends/sdl/SolidRegion.h"

namespace pz {
namespace {

std::vector<uint32_t> Card(int w, int h, int radius) {
    std::vector<uint32_t> px(size_t(w) * size_t(h), 0xff336699u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int cx = x < radius ? radius : (x >= w - radius ? w - radius - 1 : x);
            int cy = y < radius ? radius : (y >= h - radius ? h - radius - 1 : y);
            if (std::hypot(x - cx, y - cy) > radius) px[size_t(y * w + x)] = 0;  // outside a rounded corner
        }
    return px;
}

TEST(SolidRegion, FindsTheOpaqueInside) {
    std::vector<uint32_t> full(64 * 32, 0xff000000u);
    EXPECT_EQ(SolidInterior(full.data(), 64, 32, 64), (PixelBox{0, 0, 64, 32}));  // every pixel: the whole picture

    auto card = Card(200, 100, 20);
    PixelBox in = SolidInterior(card.data(), 200, 100, 200);
    ASSERT_FALSE(in.empty());
    EXPECT_GT(in.w * in.h, 200 * 100 * 7 / 10);  // most of it
    for (int y = in.y; y < in.y + in.h; ++y)
        for (int x = in.x; x < in.x + in.w; ++x) ASSERT_EQ(card[size_t(y * 200 + x)] >> 24, 0xffu) << x << "," << y;

    auto holed = Card(200, 100, 20);
    holed[size_t(50 * 200 + 100)] = 0x80ffffffu;  // a see-through pixel in the middle
    EXPECT_TRUE(SolidInterior(holed.data(), 200, 100, 200).empty());

    std::vector<uint32_t> clear(32 * 32, 0x00ffffffu);
    EXPECT_TRUE(SolidInterior(clear.data(), 32, 32, 32).empty());
    EXPECT_TRUE(SolidInterior(nullptr, 0, 0, 0).empty());

    // Rows may be longer than the picture (a pitch beyond its width).
    std::vector<uint32_t> padded(10 * 16, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) padded[size_t(y * 16 + x)] = 0xffffffffu;
    EXPECT_EQ(SolidInterior(padded.data(), 12, 10, 16), (PixelBox{0, 0, 12, 10}));
}

TEST(SolidRegion, FindsThePicturesWhosePixelsAreAllOneColour) {
    std::vector<uint32_t> dim(40 * 30, 0x8c3d2416u);  // evenly see-through
    EXPECT_EQ(UniformColour(dim.data(), 40, 30, 40), 0x8c3d2416u);
    std::vector<uint32_t> clear(8 * 8, 0);
    EXPECT_EQ(UniformColour(clear.data(), 8, 8, 8), 0u);
    std::vector<uint32_t> one{0xffffffffu};
    EXPECT_EQ(UniformColour(one.data(), 1, 1, 1), 0xffffffffu);

    // One pixel off anywhere, even the last or in the colour alone, and it is not plain.
    for (size_t at : {size_t(0), size_t(39), size_t(40 * 15 + 7), dim.size() - 1}) {
        SCOPED_TRACE(at);
        auto odd = dim;
        odd[at] = 0x8c3d2417u;
        EXPECT_FALSE(UniformColour(odd.data(), 40, 30, 40).has_value());
    }
    // A card's soft rim or see-through corners are not one colour either.
    auto card = Card(200, 100, 20);
    EXPECT_FALSE(UniformColour(card.data(), 200, 100, 200).has_value());

    // Only the picture's own pixels count, not what lies past its width in a row.
    std::vector<uint32_t> padded(10 * 16, 0x12345678u);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) padded[size_t(y * 16 + x)] = 0x80ff0000u;
    EXPECT_EQ(UniformColour(padded.data(), 12, 10, 16), 0x80ff0000u);
    EXPECT_FALSE(UniformColour(padded.data(), 13, 10, 16).has_value());
    EXPECT_FALSE(UniformColour(nullptr, 4, 4, 4).has_value());
    EXPECT_FALSE(UniformColour(dim.data(), 0, 30, 40).has_value());
}

}  // namespace
}  // namespace pz
