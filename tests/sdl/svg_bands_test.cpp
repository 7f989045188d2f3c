#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "backends/draw/SvgSizing.h"
#include "backends/sdl/SvgBands.h"
#include "platform/data/Files.h"

namespace pz {
namespace {

// The picture as the rasteriser makes it in one piece.
std::vector<uint32_t> InOnePiece(const std::string& svg, int w, int h) {
    std::string sized;
    if (!ResizeSvg(svg, w, h, sized)) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), int(sized.size()));
    SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return {};
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    bool ok = s->w == w && s->h == h &&
              SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0;
    SDL_FreeSurface(s);
    return ok ? px : std::vector<uint32_t>{};
}

std::vector<uint32_t> InBands(const std::string& svg, int w, int h) {
    SDL_Surface* s = SvgBands::Whole(svg, w, h);
    if (!s) return {};
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[size_t(y) * size_t(w)], static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(w) * 4);
    SDL_FreeSurface(s);
    return px;
}

// Whole pixels only: the rasteriser's sums come out the same band by band.
// Shapes end on the rows beside each band's edge, and the see-through pixels
// around them take their neighbours' colour across the edge.
TEST(SvgBands, ABandedPictureHasThePixelsOfOnePiece) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720" viewBox="0 0 1280 720">)";
    auto rect = [&svg](int x, int y, int h) {
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"300\" height=\"" +
               std::to_string(h) + "\" fill=\"#e4473b\"/>";
    };
    const int bands = 720 / SvgBands::kRows;
    for (int i = 1; i < bands; ++i) {
        int top = 720 * i / bands;  // a band's first row
        rect(40 * i, top, 3);        // starts on it
        rect(40 * i + 600, top - 4, 4);  // ends just above it
    }
    svg += R"(<rect x="0" y="100" width="1280" height="40" fill="#4caf50" fill-opacity="0.5"/></svg>)";
    std::vector<uint32_t> whole = InOnePiece(svg, 1280, 720), banded = InBands(svg, 1280, 720);
    ASSERT_FALSE(whole.empty());
    ASSERT_EQ(banded.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i)
        ASSERT_EQ(banded[i], whole[i]) << "pixel " << i % 1280 << "," << i / 1280;
}

// The game's large pictures: the same but for the rasteriser's rounding of
// where an edge crosses a row, which changes a few edge pixels by a fraction.
TEST(SvgBands, TheGamesLargePicturesAreCloseToOnePiece) {
    int banded = 0;
    for (auto& e : std::filesystem::directory_iterator(std::string(PIZZA_SOURCE_DIR) + "/assets/art")) {
        if (e.path().extension() != ".svg") continue;
        std::string svg, error;
        ASSERT_TRUE(Files::ReadAllText(e.path().string(), svg, error)) << error;
        float fw = 0, fh = 0;
        ASSERT_TRUE(ReadSvgSize(svg, fw, fh));
        int w = int(fw), h = int(fh);
        SvgBands plan;
        ASSERT_TRUE(plan.Plan(svg, w, h));
        if (plan.count() < 2) continue;
        SCOPED_TRACE(e.path().filename().string());
        banded++;
        std::vector<uint32_t> whole = InOnePiece(svg, w, h), bands = InBands(svg, w, h);
        ASSERT_EQ(bands.size(), whole.size());
        size_t differ = 0;
        int most = 0;
        // As drawn: colours weighed by their opacity (a nearly clear pixel's colour shows little).
        for (size_t i = 0; i < whole.size(); ++i) {
            int wa = int(whole[i] >> 24), ba = int(bands[i] >> 24);
            for (int shift = 0; shift < 32; shift += 8) {
                int wc = int((whole[i] >> shift) & 0xff), bc = int((bands[i] >> shift) & 0xff);
                int d = shift == 24 ? std::abs(wc - bc) : std::abs(wc * wa - bc * ba) / 255;
                differ += d != 0;
                most = std::max(most, d);
            }
        }
        EXPECT_LE(differ, whole.size() * 4 / 1000) << "channels differing";  // at most 0.1 %
        EXPECT_LE(most, 64) << "largest difference";
    }
    EXPECT_GE(banded, 8);  // every full-screen background is made in bands
}

// However the bands are shared out, and in whatever order they are made.
TEST(SvgBands, BandsMadeOnSeveralThreadsGiveTheSamePicture) {
    std::string svg, error;
    ASSERT_TRUE(Files::ReadAllText(std::string(PIZZA_SOURCE_DIR) + "/assets/art/consent_background.svg", svg, error));
    std::vector<uint32_t> one = InBands(svg, 1280, 720), many(one.size(), 0);
    SvgBands bands;
    ASSERT_TRUE(bands.Plan(svg, 1280, 720));
    ASSERT_GE(bands.count(), 4u);
    bands.Into(many.data(), 1280);
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = bands.count(); i-- > 0;)
                if (i % 3 == size_t(t)) bands.Rasterise(i);
        });
    for (auto& t : threads) t.join();
    EXPECT_TRUE(bands.Done());
    EXPECT_TRUE(many == one);
}

TEST(SvgBands, APictureWithoutASizeIsNotMade) {
    SvgBands bands;
    EXPECT_FALSE(bands.Plan("<svg><rect width='5' height='5'/></svg>", 800, 600));
    EXPECT_EQ(SvgBands::Whole("<svg><rect width='5' height='5'/></svg>", 800, 600), nullptr);
    EXPECT_EQ(SvgBands::Whole("not a picture", 10, 10), nullptr);
    // Bands with nowhere to go are not made.
    ASSERT_TRUE(bands.Plan("<svg width='10' height='10'/>", 10, 10));
    bands.Rasterise(0);
    EXPECT_FALSE(bands.Done());
}

}  // namespace
}  // namespace pz
