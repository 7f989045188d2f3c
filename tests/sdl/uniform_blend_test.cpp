#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "backends/sdl/PictureBlend.h"
#include "backends/sdl/UniformBlend.h"

namespace pz {
namespace {

// SDL's two ways of blending one channel, written out plainly (a: the colour's alpha).
int PixelAlphaChannel(int s, int d, int a) { return ((s * a) >> 8) + ((d * (255 - a)) >> 8); }
int ModulatedChannel(int s, int d, int a) { return s * a / 255 + d * (255 - a) / 255; }

uint32_t Expected(uint32_t src, uint32_t dst, BlendRounding rounding) {
    int a = int(src >> 24);
    if (a == 0) return dst;
    if (a == 255) return src;
    uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        int s = int((src >> shift) & 0xff), d = int((dst >> shift) & 0xff);
        int c = rounding == BlendRounding::PixelAlpha ? PixelAlphaChannel(s, d, a) : ModulatedChannel(s, d, a);
        out |= uint32_t(c) << shift;
    }
    int da = int(dst >> 24);
    int oa = rounding == BlendRounding::PixelAlpha ? PixelAlphaChannel(255, da, a) : a + da * (255 - a) / 255;
    return out | (uint32_t(oa) << 24);
}

// A canvas whose every pixel differs, so each channel meets many values.
std::vector<uint32_t> Canvas(int pitch, int h) {
    std::vector<uint32_t> px(size_t(pitch) * size_t(h));
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint32_t(i * 2654435761u) | (i % 3 ? 0xff000000u : 0u);
    return px;
}

TEST(UniformBlend, EveryPixelAsSdlsFormulaForEachRounding) {
    const uint32_t colours[] = {0x8c3d2416u,  // the dialogs' dim
                                0x01ffffffu, 0x7f000000u, 0x80ffffffu, 0xfe102030u, 0x8c3b2419u, 0x33ff8000u};
    for (BlendRounding rounding : {BlendRounding::PixelAlpha, BlendRounding::Modulated})
        for (uint32_t c : colours) {
            SCOPED_TRACE(testing::Message() << std::hex << c << " rounding " << int(rounding));
            const int w = 37, h = 5;  // rows not a whole number of vector steps
            auto px = Canvas(w, h);
            auto before = px;
            BlendUniform(px.data(), w, h, w, {0, 0, w, h}, c, rounding);
            for (size_t i = 0; i < px.size(); ++i) ASSERT_EQ(px[i], Expected(c, before[i], rounding)) << "pixel " << i;
        }
}

TEST(UniformBlend, OpaqueReplacesAndClearLeavesAlone) {
    for (BlendRounding rounding : {BlendRounding::PixelAlpha, BlendRounding::Modulated}) {
        auto px = Canvas(20, 4);
        auto before = px;
        BlendUniform(px.data(), 20, 4, 20, {0, 0, 20, 4}, 0x00ffffffu, rounding);
        EXPECT_EQ(px, before);
        BlendUniform(px.data(), 20, 4, 20, {0, 0, 20, 4}, 0xff123456u, rounding);
        EXPECT_EQ(px, std::vector<uint32_t>(80, 0xff123456u));
    }
}

// Exactly the rectangle: its first and last rows and columns change, the
// pixels around it and past the canvas's width in a row do not.
TEST(UniformBlend, TheEdgesAndClippingAtTheCanvas) {
    struct Case {
        PixelBox rect;
        PixelBox touched;  // what is left of it on a 30×12 canvas
    };
    const Case cases[] = {
        {{3, 2, 17, 5}, {3, 2, 17, 5}},      // inside
        {{-4, -3, 10, 6}, {0, 0, 6, 3}},     // over the top left corner
        {{25, 9, 20, 20}, {25, 9, 5, 3}},    // over the bottom right corner
        {{-5, 4, 50, 1}, {0, 4, 30, 1}},     // one row, wider than the canvas
        {{31, 0, 5, 5}, {0, 0, 0, 0}},       // right of it
        {{0, -8, 30, 8}, {0, 0, 0, 0}},      // above it
        {{4, 4, 0, 3}, {0, 0, 0, 0}},        // no width
        {{4, 4, -3, 3}, {0, 0, 0, 0}},
    };
    const int w = 30, h = 12, pitch = 34;
    const uint32_t c = 0x8c3d2416u;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.rect.x << "," << k.rect.y << " " << k.rect.w << "x" << k.rect.h);
        auto px = Canvas(pitch, h);
        auto before = px;
        BlendUniform(px.data(), w, h, pitch, k.rect, c, BlendRounding::PixelAlpha);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < pitch; ++x) {
                size_t i = size_t(y * pitch + x);
                bool in = x >= k.touched.x && x < k.touched.x + k.touched.w && y >= k.touched.y &&
                          y < k.touched.y + k.touched.h;
                ASSERT_EQ(px[i], in ? Expected(c, before[i], BlendRounding::PixelAlpha) : before[i]) << x << "," << y;
            }
    }
    BlendUniform(nullptr, w, h, pitch, {0, 0, w, h}, c, BlendRounding::PixelAlpha);  // nothing to draw on
}

TEST(UniformBlend, TintsAsSdlDoes) {
    EXPECT_EQ(ModulateColour(0xffffffffu, {59, 36, 26, 140}), 0x8c3b241au);
    EXPECT_EQ(ModulateColour(0x8c3d2416u, {255, 255, 255, 255}), 0x8c3d2416u);
    EXPECT_EQ(ModulateColour(0x8c3d2416u, {128, 0, 255, 128}), 0x461e0016u);  // truncated, never rounded up
}

// The loop against SDL's software renderer itself: a plain texture blended
// over a canvas holding every value in every channel.
TEST(UniformBlend, MatchesSdlsSoftwareRenderer) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(canvas && picture);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    auto fillCanvas = [&] {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                static_cast<uint32_t*>(canvas->pixels)[y * 256 + x] =
                    (uint32_t((x + y * 7) & 0xff) << 24) | (uint32_t(x) << 16) | (uint32_t(y) << 8) | uint32_t(255 - x);
    };
    struct Case {
        uint32_t pixel;
        Rgba8 tint;  // white: drawn untinted
    };
    const Case cases[] = {{0x8c3d2416u, {}}, {0x20ffffffu, {}}, {0xe0804020u, {}},
                          {0xffffffffu, {59, 36, 26, 140}}, {0xff3d3d3du, {255, 255, 255, 153}},
                          {0x8c3d2416u, {200, 100, 50, 128}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.pixel);
        for (int i = 0; i < 256 * 256; ++i) static_cast<uint32_t*>(picture->pixels)[i] = k.pixel;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
        ASSERT_NE(t, nullptr);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, k.tint.r, k.tint.g, k.tint.b);
        SDL_SetTextureAlphaMod(t, k.tint.a);
        fillCanvas();
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderFlush(r);
        SDL_DestroyTexture(t);
        std::vector<uint32_t> sdl(static_cast<uint32_t*>(canvas->pixels), static_cast<uint32_t*>(canvas->pixels) + 65536);
        fillCanvas();
        bool tinted = k.tint != Rgba8{};
        BlendUniform(static_cast<uint32_t*>(canvas->pixels), 256, 256, 256, {0, 0, 256, 256},
                     tinted ? ModulateColour(k.pixel, k.tint) : k.pixel,
                     tinted ? BlendRounding::Modulated : BlendRounding::PixelAlpha);
        int worst = 0;
        for (int i = 0; i < 65536; ++i)
            for (int shift : {0, 8, 16}) {
                int a = int((sdl[size_t(i)] >> shift) & 0xff);
                int b = int((static_cast<uint32_t*>(canvas->pixels)[i] >> shift) & 0xff);
                worst = std::max(worst, std::abs(a - b));
            }
        EXPECT_EQ(worst, 0);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(canvas);
}

// Pictures of every opacity, copied and blended by our loop, against SDL's
// software renderer drawing the same texture at its own size: equal to the
// byte, inside and past the canvas's edges, within a clip, with an opaque inside.
TEST(PictureBlend, MatchesSdlsSoftwareRenderer) {
    const int cw = 300, ch = 200;
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, format);
        ASSERT_TRUE(canvas);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
        ASSERT_NE(r, nullptr) << SDL_GetError();
        struct Case {
            int w, h, x, y;
            SDL_Rect clip;    // w 0: none
            PixelBox solid;   // made opaque in the picture
            bool opaque;      // every pixel opaque
        };
        const Case cases[] = {
            {256, 150, 10, 20, {}, {}, false},
            {120, 90, -30, -25, {}, {}, false},          // over the top left corner
            {120, 90, 240, 150, {}, {}, false},          // over the bottom right corner
            {200, 120, 40, 30, {60, 50, 100, 60}, {}, false},  // inside a scrolled list's viewport
            {180, 100, 7, 9, {}, {20, 10, 140, 80}, false},    // a card: opaque inside, soft rim
            {180, 100, -50, 9, {}, {20, 10, 140, 80}, false},  // the card half off the canvas
            {160, 100, 33, 44, {}, {0, 0, 160, 100}, true},    // an opaque picture
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " at " << k.x << "," << k.y << " format " << format);
            std::vector<uint32_t> pic(size_t(k.w) * size_t(k.h));
            for (int y = 0; y < k.h; ++y)
                for (int x = 0; x < k.w; ++x) {
                    uint32_t v = uint32_t((x * 7 + y * 13) * 2654435761u);
                    uint32_t a = (x + y * 3) % 5 == 0 ? 0u : (x + y) % 7 == 0 ? 255u : (v >> 24);
                    bool in = x >= k.solid.x && x < k.solid.x + k.solid.w && y >= k.solid.y && y < k.solid.y + k.solid.h;
                    if (in || k.opaque) a = 255;
                    pic[size_t(y * k.w + x)] = (a << 24) | (v & 0xffffffu);
                }
            SDL_Surface* ps = SDL_CreateRGBSurfaceWithFormatFrom(pic.data(), k.w, k.h, 32, k.w * 4, SDL_PIXELFORMAT_ARGB8888);
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, ps);
            ASSERT_NE(t, nullptr);
            SDL_SetTextureBlendMode(t, k.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            auto fill = [&] {
                for (int y = 0; y < ch; ++y)
                    for (int x = 0; x < cw; ++x)
                        static_cast<uint32_t*>(canvas->pixels)[y * (canvas->pitch / 4) + x] =
                            uint32_t((x * 31 + y * 17) * 2246822519u) | 0xff000000u;
            };
            fill();
            SDL_RenderSetClipRect(r, k.clip.w ? &k.clip : nullptr);
            SDL_Rect dst{k.x, k.y, k.w, k.h};
            SDL_RenderCopy(r, t, nullptr, &dst);
            SDL_RenderFlush(r);
            auto* cp = static_cast<uint32_t*>(canvas->pixels);
            const int pitch = canvas->pitch / 4;
            std::vector<uint32_t> sdl(cp, cp + size_t(pitch) * ch);
            fill();
            PixelBox clip = k.clip.w ? PixelBox{k.clip.x, k.clip.y, k.clip.w, k.clip.h} : PixelBox{0, 0, cw, ch};
            BlendPicture(cp, cw, ch, pitch, clip, {pic.data(), k.w, k.h, k.w, k.solid}, k.x, k.y, k.opaque);
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x)
                    ASSERT_EQ(cp[y * pitch + x] & 0xffffffu, sdl[size_t(y * pitch + x)] & 0xffffffu) << x << "," << y;
            SDL_DestroyTexture(t);
            SDL_FreeSurface(ps);
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(canvas);
    }
}

}  // namespace
}  // namespace pz
