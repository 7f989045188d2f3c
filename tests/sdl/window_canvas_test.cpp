// Drawing in memory: the canvas the window front end owns, and the plain
// see-through rectangles (dialog dims) it fills in directly.
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowWorld.h"
#include "backends/sdl/SdlPictures.h"
#include "backends/sdl/TintCache.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz::test {
namespace {

class Canvas : public ::testing::Test {
protected:
    WindowWorld ww;
    GameObject* canvas = nullptr;
    void SetUp() override {
        ASSERT_TRUE(ww.fe);
        ASSERT_TRUE(ww.fe->software());
        canvas = ww.SceneWithCanvas("Canvas");
    }
    Image* Picture(const char* name, const char* sprite, Color c, Vector2 size) {
        GameObject* g = GameObject::Create(name, canvas);
        auto* img = g->AddComponent<Image>();
        img->sprite = sprite;
        img->size = size;
        img->color = c;
        return img;
    }
    Pixels Draw() {
        ww.Frame();
        return ww.Shot();
    }
};

TEST_F(Canvas, PlainPicturesAreKnownByTheirOneColour) {
    SdlPictures& pictures = ww.fe->pictures();
    const SdlPictures::Raster* dim = pictures.Get("art/dim", 1280, 720);
    ASSERT_NE(dim, nullptr);
    ASSERT_TRUE(dim->uniform.has_value());
    EXPECT_EQ(*dim->uniform >> 24, 140u);  // 0.55 of full
    EXPECT_TRUE(Near(*dim->uniform, {0x3d, 0x24, 0x16}, 2)) << std::hex << *dim->uniform;  // as rasterised
    const SdlPictures::Raster* white = pictures.Get("art/ui_white", 900, 300);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->uniform, 0xffffffffu);
    const SdlPictures::Raster* button = pictures.Get("art/button_play", 240, 240);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->uniform.has_value());
}

// A dim filled in directly must look, pixel for pixel, as SDL's blit of the
// same picture gave: the dialogs' own dim, a white picture tinted as the
// pizza dialogs tint it, a tinted sprite (SDL rounds that one differently)
// and a plain panel with no picture; whole, and partly off the canvas.
TEST_F(Canvas, DimsLookAsSdlBlendedThem) {
    // Scene sprites under every dim, so that a dimming sprite lies over them too.
    auto scenery = [](const char* name, const char* sprite, Vector2 size, Vector3 at, int order) {
        GameObject* g = GameObject::Create(name);
        g->localPosition = at;
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->size = size;
        sr->sortingOrder = order;
    };
    scenery("Back", "art/menu_background", {1280, 720}, {}, -100);
    scenery("Logo", "art/splash_logo", {500, 500}, {-200, 40, 0}, 0);
    Pixels back = Draw();

    struct Case {
        const char* name;
        const char* sprite;
        Color color;
        bool spriteRenderer;
        Vector3 at;     // from the middle of the canvas, up
        SDL_Rect rect;  // where that puts it on the canvas, down from its top left
    };
    const Case cases[] = {
        {"frame dialog", "art/dim", Color::white(), false, {}, {0, 0, 1280, 720}},
        {"pizza dialog", "art/ui_white", {0.23f, 0.14f, 0.1f, 0.55f}, false, {}, {0, 0, 1280, 720}},
        {"store cover", "art/ui_white", {0.24f, 0.24f, 0.24f, 0.6f}, false, {}, {0, 0, 1280, 720}},
        {"faded sprite", "art/ui_white", {0.9f, 0.3f, 0.1f, 0.4f}, true, {}, {0, 0, 1280, 720}},
        {"dialog over the top left corner", "art/dim", Color::white(), false, {-500, 250, 0}, {-500, -250, 1280, 720}},
        {"tinted, past the bottom right", "art/ui_white", {0.23f, 0.14f, 0.1f, 0.55f}, false, {330, -150, 0},
         {330, 150, 1280, 720}},
        {"faded sprite past the right", "art/ui_white", {0.9f, 0.3f, 0.1f, 0.4f}, true, {1000, 0, 0},
         {1000, 0, 1280, 720}},
        {"see-through panel past the bottom left", "", {0.2f, 0.5f, 0.9f, 0.7f}, false, {-900, -500, 0},
         {-900, 500, 1280, 720}},
        {"opaque panel", "", {0.2f, 0.5f, 0.9f, 1}, false, {}, {0, 0, 1280, 720}},
    };
    // What a panel with no picture is drawn from: a small white square, stretched.
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(square, nullptr);
    SDL_FillRect(square, nullptr, 0xffffffffu);
    SDL_Texture* white = SDL_CreateTextureFromSurface(ww.fe->renderer(), square);
    SDL_FreeSurface(square);
    ASSERT_NE(white, nullptr);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* dim = nullptr;
        if (k.spriteRenderer) {
            dim = GameObject::Create("Dim");
            auto* sr = dim->AddComponent<SpriteRenderer>();
            sr->sprite = k.sprite;
            sr->size = {1280, 720};
            sr->color = k.color;
            sr->sortingOrder = 10;
        } else {
            dim = &Picture("Dim", k.sprite, k.color, {1280, 720})->gameObject();
        }
        dim->localPosition = k.at;
        Pixels fast = Draw();

        // What SDL gave for it before: the picture blended over the same frame by the renderer.
        SDL_Renderer* r = ww.fe->renderer();
        const SdlPictures::Raster* raster = *k.sprite ? ww.fe->pictures().Get(k.sprite, 1280, 720) : nullptr;
        ASSERT_TRUE(raster || !*k.sprite);
        SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 720);
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(SDL_UpdateTexture(target, nullptr, back.argb.data(), 1280 * 4), 0);
        Rgba8 tint = ToRgba8(k.color);
        TintCache tints(r);
        SDL_Texture* source = raster ? raster->texture : white;
        if (k.spriteRenderer || !raster) {
            SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(source, tint.a);
        } else if (tint != Rgba8{}) {
            source = tints.Get(k.sprite, raster->texture, 1280, 720, tint, 1);  // the tinted copy the drawer made
            ASSERT_NE(source, nullptr);
        }
        SDL_SetRenderTarget(r, target);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(r, source, nullptr, &k.rect);
        std::vector<uint32_t> slow(1280 * 720);
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, slow.data(), 1280 * 4), 0);
        SDL_SetRenderTarget(r, nullptr);
        SDL_DestroyTexture(target);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);

        int worst = 0, changed = 0;
        for (size_t i = 0; i < slow.size(); ++i) {
            Rgb a = RgbOf(fast.argb[i]), b = RgbOf(slow[i]);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            changed += (fast.argb[i] & 0xffffff) != (back.argb[i] & 0xffffff);
        }
        EXPECT_EQ(worst, 0);
        SDL_Rect whole{0, 0, 1280, 720}, seen;
        ASSERT_TRUE(SDL_IntersectRect(&whole, &k.rect, &seen));
        EXPECT_GT(changed, seen.w * seen.h * 9 / 10);  // the dim is there
        dim->SetActive(false);
        ww.Frame();
    }
    SDL_DestroyTexture(white);
}

// A dim only partly on the canvas is cut at its edges, and what comes after it is drawn over it.
TEST_F(Canvas, ADimPartlyOffTheCanvasAndPicturesOverIt) {
    Picture("Paper", "art/ui_white", Color::white(), {1280, 720});
    Image* dim = Picture("Dim", "art/dim", Color::white(), {800, 400});
    dim->gameObject().localPosition = {-500, 250, 0};  // over the top left corner
    Image* card = Picture("Card", "art/ui_white", {0, 0, 1, 1}, {100, 100});
    card->gameObject().localPosition = {-590, 310, 0};
    Pixels p = Draw();
    Rgb dimmed = RgbOf(PixelAt(p, {200, 500}));
    EXPECT_LT(dimmed.r, 180);
    EXPECT_EQ(PixelAt(p, {200, 500}), PixelAt(p, {0, 500}));    // to the canvas's left edge
    EXPECT_EQ(PixelAt(p, {200, 500}), PixelAt(p, {200, 719}));  // and its top one
    EXPECT_TRUE(Near(PixelAt(p, {540, 500}), {255, 255, 255}, 0));  // right of it
    EXPECT_TRUE(Near(PixelAt(p, {200, 300}), {255, 255, 255}, 0));  // under it
    EXPECT_TRUE(Near(PixelAt(p, {50, 670}), {0, 0, 255}, 0));       // drawn after: on top, undimmed
}

// The canvas shown in the window: black bars around it at any window size,
// and the same frame at every size: the pictures drawn before a resize still
// drawn after it, every row of a canvas of a new size where it belongs.
TEST_F(Canvas, ShownInTheWindowWithBarsAtAnySize) {
    Picture("Paper", "art/ui_white", {1, 0, 0, 1}, {1280, 720});
    Picture("Dim", "art/dim", Color::white(), {1280, 720});
    Picture("Logo", "art/splash_logo", Color::white(), {400, 400})->gameObject().localPosition = {-320, 0, 0};
    Pixels first = Draw();
    uint32_t dimmedRed = PixelAt(first, {640, 360});
    // Red under the dim (#3d2416 at 0.55) from corner to corner of the canvas.
    EXPECT_TRUE(Near(dimmedRed, {147, 19, 12}, 3)) << std::hex << dimmedRed;
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1279, 0}, Vector2{0, 719}, Vector2{1279, 719}})
        EXPECT_EQ(PixelAt(first, corner), dimmedRed) << corner.x << "," << corner.y;
    // The logo (drawn by SDL, not filled in) where it was put, and nowhere else.
    EXPECT_NE(PixelAt(first, {320, 360}), dimmedRed);
    int elsewhere = 0;
    for (int y = 0; y < 720; y += 8)
        for (int x = 560; x < 1280; x += 8) elsewhere += PixelAt(first, {float(x), float(y)}) != dimmedRed;
    EXPECT_EQ(elsewhere, 0);
    // How far apart two frames are around the logo, on average per channel.
    auto apart = [&](const Pixels& p) {
        long sum = 0, n = 0;
        for (int y = 100; y < 620; y += 3)
            for (int x = 60; x < 580; x += 3) {
                Rgb a = RgbOf(PixelAt(p, {float(x), float(y)})), b = RgbOf(PixelAt(first, {float(x), float(y)}));
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                n += 3;
            }
        return double(sum) / double(n);
    };
    for (auto [w, h] : {std::pair{1000, 1000}, std::pair{2560, 1080}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(ww.fe->window(), w, h);
        ww.Frame(2);
        SDL_Surface* screen = SDL_GetWindowSurface(ww.fe->window());
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->w, w);
        Letterbox box = ww.fe->windowLetterbox();
        auto at = [&](int x, int y) {
            uint32_t px = 0;
            SDL_ConvertPixels(1, 1, screen->format->format,
                              static_cast<uint8_t*>(screen->pixels) + y * screen->pitch + x * 4, screen->pitch,
                              SDL_PIXELFORMAT_ARGB8888, &px, 4);
            return px;
        };
        EXPECT_TRUE(Near(at(w / 2, h / 2), RgbOf(dimmedRed), 1));
        int x0 = int(box.offsetX), y0 = int(box.offsetY);
        if (y0 > 0) {
            EXPECT_TRUE(Near(at(w / 2, y0 / 2), {0, 0, 0}, 0));
        }
        if (x0 > 0) {
            EXPECT_TRUE(Near(at(x0 / 2, h / 2), {0, 0, 0}, 0));
        }
        EXPECT_TRUE(Near(at(x0 + 2, y0 + 2), RgbOf(dimmedRed), 2));  // the canvas reaches its corner
        Pixels shot = ww.Shot();
        EXPECT_TRUE(Near(PixelAt(shot, {640, 360}), RgbOf(dimmedRed), 1));
        // Drawn at another size the logo's edges differ a little, never the picture.
        EXPECT_LT(apart(shot), 3.0);
        if (w == 1280) {
            EXPECT_EQ(shot.argb, first.argb);
        }
    }
}

}  // namespace
}  // namespace pz::test
