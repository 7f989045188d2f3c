/*
 * Draws small scenes in a real SDL window, reads the finished pixels back and compares chosen
 * points, colour counts or whole frames with what the scene should give. The fixture builds a
 * fresh scene and canvas for its tests; they add white pictures tinted to a known colour, change
 * something, and call Draw to run one frame and read it. Later tests also watch counters on the
 * picture cache, the text cache and the drawer, to show that unchanged work is not repeated. The
 * last test builds its own window and walks through the game's registered scenes instead. Points
 * are canvas points, with the middle at 640, 360.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "WindowWorld.h"
#include "backends/sdl/SdlDrawer.h"
#include "backends/sdl/SdlPictures.h"
#include "backends/sdl/SdlText.h"
#include "platform/core/Time.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "scenes/GameScenes.h"

namespace pz::test {
namespace {

// Finding this colour at a point means that nothing covers the background there.
const Rgb kSky{51, 102, 153};  // the scenes' camera background below
constexpr Vector2 kMiddle{640, 360};

// googletest makes a new fixture object for each test, so a changed camera, scale or drawer
// setting starts afresh with a new WindowWorld.
class Drawing : public ::testing::Test {
protected:
    WindowWorld ww;
    GameObject* canvas = nullptr;
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests can use ww.fe and
        // canvas without checking them again.
        ASSERT_TRUE(ww.fe);
        canvas = ww.SceneWithCanvas("Drawing");
    }
    // A plain white picture, tinted.
    SpriteRenderer* Sprite(const char* name, Color c, int order, Vector2 size = {200, 200}, Vector3 at = {}) {
        // No parent is given, so the sprite stands in the scene and is seen through the camera,
        // unlike Picture's images, which hang under the parent passed in.
        GameObject* g = GameObject::Create(name);
        g->localPosition = at;
        auto* sr = g->AddComponent<SpriteRenderer>();
        // White times the tint is the tint itself, so a colour part of 1 reads back as 255 and 0.5
        // as about 128.
        sr->sprite = "art/ui_white";
        sr->size = size;
        sr->color = c;
        sr->sortingOrder = order;
        return sr;
    }
    Image* Picture(const char* name, GameObject* parent, Color c, Vector2 size, Vector3 at = {}) {
        GameObject* g = GameObject::Create(name, parent);
        g->localPosition = at;
        auto* img = g->AddComponent<Image>();
        img->sprite = "art/ui_white";
        img->size = size;
        img->color = c;
        return img;
    }
    // Runs exactly one frame before reading, so a change made just before the call shows in the
    // result. Tests that count frames rely on this; calling ww.Shot() alone reads the picture
    // without running a frame.
    Pixels Draw() {
        ww.Frame();
        return ww.Shot();
    }
};

TEST_F(Drawing, SpritesSortByOrderThenHierarchy) {
    // Both sprites have the same size and place, so the middle shows whichever is on top. Red is
    // made first and would lose a tie, so seeing it here proves that its higher order wins.
    SpriteRenderer* red = Sprite("Red", {1, 0, 0, 1}, 1);
    SpriteRenderer* blue = Sprite("Blue", {0, 0, 1, 1}, 0);
    EXPECT_TRUE(Near(PixelAt(Draw(), kMiddle), {255, 0, 0}));
    red->sortingOrder = -1;
    EXPECT_TRUE(Near(PixelAt(Draw(), kMiddle), {0, 0, 255}));
    red->sortingOrder = 0;  // a tie: the later object in the hierarchy is on top
    EXPECT_TRUE(Near(PixelAt(Draw(), kMiddle), {0, 0, 255}));
    blue->SetEnabled(false);  // the drawing flag
    EXPECT_TRUE(Near(PixelAt(Draw(), kMiddle), {255, 0, 0}));
    red->gameObject().SetActive(false);
    EXPECT_TRUE(Near(PixelAt(Draw(), kMiddle), kSky));
}

TEST_F(Drawing, SpritesFollowPositionScaleRotationAndTheCamera) {
    // Centred 100 right of the middle, the bar reaches 200 to either side and 20 up and down. The
    // point 180 along it is inside, and the one 60 above is outside.
    SpriteRenderer* bar = Sprite("Bar", {1, 1, 0, 1}, 0, {400, 40}, {100, 0, 0});
    Pixels p = Draw();
    EXPECT_TRUE(Near(PixelAt(p, {640 + 100 + 180, 360}), {255, 255, 0}));  // near its right end
    EXPECT_TRUE(Near(PixelAt(p, {640 + 100, 360 + 60}), kSky));
    // The half sizes swap: 200 up and down, 20 to the sides. The two probes therefore trade
    // colours.
    bar->gameObject().localEulerAngles = {0, 0, 90};  // standing up
    p = Draw();
    EXPECT_TRUE(Near(PixelAt(p, {640 + 100, 360 + 180}), {255, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(p, {640 + 100 + 180, 360}), kSky));
    // The turn is undone first so that the scale is tested alone. Half of 200 leaves 100 to either
    // side: 80 is inside, 120 outside.
    bar->gameObject().localEulerAngles = {};
    bar->gameObject().localScale = {0.5f, 1, 1};
    p = Draw();
    EXPECT_TRUE(Near(PixelAt(p, {640 + 100 + 80, 360}), {255, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(p, {640 + 100 + 120, 360}), kSky));
    // A camera moved right shows the scene moved left; a wider view shows it smaller.
    Camera* cam = Camera::main();
    // The camera's 100 cancels the bar's own 100, so the bar is now centred at 640 and reaches to
    // 740; the probe is at 720.
    cam->gameObject().localPosition = {100, 0, 0};
    EXPECT_TRUE(Near(PixelAt(Draw(), {640 + 80, 360}), {255, 255, 0}));
    // A unit now covers half a pixel, so the bar's half width of 100 shows as 50: 40 is inside, 60
    // outside.
    cam->orthographicSize = 720;
    p = Draw();
    EXPECT_TRUE(Near(PixelAt(p, {640 + 40, 360}), {255, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(p, {640 + 60, 360}), kSky));
}

TEST_F(Drawing, FilledImagesCropFromTheLeftAndColoursBlend) {
    // The bar runs from 200 left of the middle to 200 right of it. At a fill of 0.5 only the left
    // 200 remain, so the probe at -100 is green and the one at +100 is sky.
    Image* bar = Picture("Bar", canvas, {0, 1, 0, 1}, {400, 60});
    bar->type = Image::Type::Filled;
    struct Case {
        float fill;
        bool left, right;
    };
    for (Case c : {Case{0, false, false}, Case{0.5f, true, false}, Case{1, true, true}}) {
        SCOPED_TRACE(c.fill);
        bar->SetFillAmount(c.fill);
        Pixels p = Draw();
        // Comparing with the expected flag checks absence as well as presence: at a fill of 0
        // neither probe may be green.
        EXPECT_EQ(Near(PixelAt(p, {640 - 100, 360}), {0, 255, 0}), c.left);
        EXPECT_EQ(Near(PixelAt(p, {640 + 100, 360}), {0, 255, 0}), c.right);
    }
    bar->type = Image::Type::Simple;
    bar->color = {1, 1, 1, 0.5f};  // half see-through over the sky
    Rgb half = RgbOf(PixelAt(Draw(), kMiddle));
    // Red should come to (255 + 51) / 2 = 153 and blue to (255 + 153) / 2 = 204; the margin of 3
    // allows for rounding in the blend.
    EXPECT_NEAR(half.r, (255 + kSky.r) / 2, 3);
    EXPECT_NEAR(half.b, (255 + kSky.b) / 2, 3);
    bar->SetEnabled(false);
    EXPECT_TRUE(Near(PixelAt(Draw(), kMiddle), kSky));
    // An image without a picture is a plain rectangle of its colour.
    Image* plain = Picture("Plain", canvas, {1, 0, 1, 1}, {100, 100});
    // The full name is needed because the fixture's own Sprite method hides the type inside these
    // tests.
    plain->sprite = ::pz::Sprite();
    EXPECT_TRUE(Near(PixelAt(Draw(), kMiddle), {255, 0, 255}));
}

TEST_F(Drawing, ButtonsLookPressedAndDisabled) {
    Image* face = Picture("Button", canvas, {1, 0.5f, 0, 1}, {300, 120});
    Button* button = face->gameObject().AddComponent<Button>();
    Pixels idle = Draw();
    // The face reaches 150 from the middle, so this point is 5 inside its edge. It turns to sky
    // only if the pressed face shrinks below 145/150, about 97 percent.
    Vector2 edge{640 + 145, 360};  // inside, near the right edge
    ASSERT_TRUE(Near(PixelAt(idle, edge), {255, 128, 0}));

    // The event only waits in the queue here; the frame run by the next Draw handles it, and
    // pressed() is checked after that.
    ww.PushMouse(SDL_MOUSEBUTTONDOWN, ww.WindowPointOf(kMiddle));
    Pixels down = Draw();
    ASSERT_TRUE(button->pressed());
    Rgb middle = RgbOf(PixelAt(down, kMiddle));
    // Idle red is 255. The two bounds ask for a visible darkening without letting the face go
    // nearly black.
    EXPECT_LT(middle.r, 245);  // darker
    EXPECT_GT(middle.r, 150);
    EXPECT_TRUE(Near(PixelAt(down, edge), kSky));  // and a little smaller
    ww.PushMouse(SDL_MOUSEBUTTONUP, ww.WindowPointOf(kMiddle));
    EXPECT_TRUE(Near(PixelAt(Draw(), edge), {255, 128, 0}));

    button->interactable = false;
    Rgb off = RgbOf(PixelAt(Draw(), kMiddle));
    EXPECT_LT(off.r, 230);  // grey and see-through: the sky shows
    // The idle orange has no blue at all, so a blue above 40 must come from the greying or from
    // the sky behind.
    EXPECT_GT(off.b, 40);
}

TEST_F(Drawing, TextDrawsColourMarkupAndWraps) {
    // White paper over the whole canvas leaves the label as the only source of red or black
    // pixels, so they can simply be counted.
    Picture("Paper", canvas, {1, 1, 1, 1}, {1280, 720});
    GameObject* g = GameObject::Create("Label", canvas);
    Text* label = g->AddComponent<Text>();
    label->size = {1000, 200};
    label->fontSize = 64;
    label->color = {0, 0, 0, 1};
    label->text = "ab <color=#ff0000>RED</color> cd";
    auto count = [&](const Pixels& p, Rgb want) {
        int n = 0;
        // The wide margin of 40 takes in pixels slightly softened at the letters' edges, but not
        // the pale ones further out.
        for (uint32_t c : p.argb) n += Near(c, want, 40);
        return n;
    };
    Pixels p = Draw();
    // The black count is kept as a measure for the unclosed case below, where the tag's letters
    // must add ink.
    int red = count(p, {255, 0, 0}), black = count(p, {0, 0, 0});
    EXPECT_GT(red, 200);
    EXPECT_GT(black, 200);

    label->text = "ab <color=#ff0000>RED cd";  // unclosed: shown as written, in the label's colour
    p = Draw();
    EXPECT_LT(count(p, {255, 0, 0}), 10);
    EXPECT_GT(count(p, {0, 0, 0}), black);  // the tag's own letters are drawn too

    // Wrapping: the same words in a narrow box stack up into more rows of ink.
    auto inkRows = [&](const Pixels& px) {
        // Counts the pixel rows holding at least one dark pixel, and leaves a row at its first
        // one. Blank gaps between lines add nothing, so the number grows with the lines of text
        // and not with their length.
        int rows = 0;
        for (int y = 0; y < px.height; ++y) {
            bool ink = false;
            for (int x = 0; x < px.width && !ink; ++x) ink = Near(px.argb[size_t(y * px.width + x)], {0, 0, 0}, 60);
            rows += ink;
        }
        return rows;
    };
    label->text = "one two three four five six";
    label->size = {1200, 400};
    int wide = inkRows(Draw());
    label->size = {260, 400};
    int narrow = inkRows(Draw());
    // Only the box width differs between the two shots, so more than twice the rows of ink can
    // only come from wrapping.
    EXPECT_GT(narrow, wide * 2);
}

TEST_F(Drawing, RunawayTextStaysBounded) {
    GameObject* g = GameObject::Create("Essay", canvas);
    Text* essay = g->AddComponent<Text>();
    essay->size = {1000, 200};
    std::string words;
    // 100,000 characters in all, far more than the box can show at any readable size.
    for (int i = 0; i < 20000; ++i) words += "word ";
    essay->text = words;
    GameObject* box = GameObject::Create("Field", canvas);
    box->AddComponent<Image>()->size = {400, 80};
    // The last character takes two bytes in UTF-8, so the long field text is not plain ASCII to
    // its end.
    box->AddComponent<InputField>()->text = std::string(5000, 'x') + "\xC3\xA9";
    // The pixels are not looked at: the frame is run so that both oversized texts go through the
    // real drawing path.
    Draw();
    const SdlText::Rendered* r = nullptr;
    SdlText::Label label;
    // The request repeats the essay's text, font size and box width, so what comes back stands for
    // the label as drawn. Its height must stay within 4096 however long the text, while the width
    // remains the full box.
    label.text = essay->text;
    label.pixelSize = essay->fontSize;
    label.boxWidth = 1000;
    r = ww.fe->text().Get(label);
    ASSERT_NE(r, nullptr);
    EXPECT_LE(r->height, 4096);
    EXPECT_EQ(r->width, 1000);
}

TEST_F(Drawing, AMissingPictureIsLoggedOnceAndShowsAPlaceholder) {
    Image* img = Picture("Ghost", canvas, {1, 1, 1, 1}, {200, 200});
    img->sprite = "art/no_such_picture";
    Pixels p;
    // Five frames ask for the same missing picture. A single log line after them shows that the
    // failure is remembered and not reported every frame.
    for (int i = 0; i < 5; ++i) p = Draw();
    EXPECT_EQ(ww.w.log.Count("picture 'art/no_such_picture' is missing"), 1);
    EXPECT_FALSE(Near(PixelAt(p, kMiddle), kSky));  // something is there to see
}

TEST_F(Drawing, MasksCutSpritesInsideOrOutside) {
    SpriteRenderer* pizza = Sprite("Pizza", {1, 1, 1, 1}, 0, {400, 400});
    pizza->maskInteraction = MaskInteraction::VisibleOutsideMask;
    // As a child of the pizza, the mask is placed relative to it. At 150 with a width of 100 it
    // covers 100 to 200 right of the middle, just up to the pizza's edge.
    GameObject* bite = GameObject::Create("Bite", &pizza->gameObject());
    bite->localPosition = {150, 0, 0};
    auto* mask = bite->AddComponent<SpriteMask>();
    mask->size = {100, 100};  // no picture: the whole rectangle
    // Both points lie on the pizza, at equal distances from its middle, and only the first is
    // under the mask. Switching the interaction must therefore swap their colours.
    Vector2 bitten{640 + 150, 360}, whole{640 - 150, 360};
    Pixels p = Draw();
    EXPECT_TRUE(Near(PixelAt(p, bitten), kSky));
    EXPECT_TRUE(Near(PixelAt(p, whole), {255, 255, 255}));
    pizza->maskInteraction = MaskInteraction::VisibleInsideMask;
    p = Draw();
    EXPECT_TRUE(Near(PixelAt(p, bitten), {255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(p, whole), kSky));
    // The cut moves with the mask; a round picture cuts a round bite.
    pizza->maskInteraction = MaskInteraction::VisibleOutsideMask;
    mask->sprite = "art/ui_white";
    // The mask now covers 200 to 100 left of the middle, so the names turn round: the point called
    // whole is cut and the one called bitten is filled again.
    bite->localPosition = {-150, 0, 0};
    p = Draw();
    EXPECT_TRUE(Near(PixelAt(p, whole), kSky));
    EXPECT_TRUE(Near(PixelAt(p, bitten), {255, 255, 255}));
    // Sprites that ignore masks are drawn whole.
    pizza->maskInteraction = MaskInteraction::None;
    EXPECT_TRUE(Near(PixelAt(Draw(), whole), {255, 255, 255}));
}

TEST_F(Drawing, MeshesShowTheirMainTextureAndParticlesFly) {
    GameObject* g = GameObject::Create("Dough");
    auto* mesh = g->AddComponent<MeshRenderer>();
    mesh->size = {300, 300};
    Material m;
    m.name = "Dough";
    // The mesh is given no colour or sprite of its own; the white in the middle has to come from
    // the texture under this key.
    m.textures["_MainTex"] = Texture("art/ui_white");
    mesh->materials.push_back(m);
    EXPECT_TRUE(Near(PixelAt(Draw(), kMiddle), {255, 255, 255}));
    // The mesh is switched off so that the particles are counted against the sky alone.
    g->SetActive(false);

    GameObject* fx = GameObject::Create("Steam");
    fx->localPosition = {0, -200, 0};
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->rate = 200;
    ps->lifetime = 0.5f;
    ps->speed = 200;
    ps->spread = 30;
    ps->color = {1, 0, 0, 1};
    ps->Play();
    // At 200 a second, half a second gives about 100 particles, and the oldest are just reaching
    // the end of their life.
    ww.FrameSeconds(0.5);
    Pixels p = ww.Shot();
    int reddish = 0;
    // The sky's red is only 51, so it cannot pass for a particle, even with the particles' edges
    // blended into it.
    for (uint32_t c : p.argb) reddish += RgbOf(c).r > 150 && RgbOf(c).g < 100;
    EXPECT_GT(reddish, 500);
    ps->Stop();
    // A second is twice the particles' lifetime, so those already flying when Stop is called are
    // gone too, and the count must be exactly zero.
    ww.FrameSeconds(1);
    p = ww.Shot();
    reddish = 0;
    for (uint32_t c : p.argb) reddish += RgbOf(c).r > 150 && RgbOf(c).g < 100;
    EXPECT_EQ(reddish, 0);
}

// A sparkle that belongs to an interface is drawn over its pictures; one in
// the scene stays under them.
TEST_F(Drawing, ParticlesOfAnInterfaceDrawOverItAndSceneParticlesUnder) {
    // The wall fills the canvas, and its blue of 255 fails the blue limit in reddish below, so
    // only particles can be counted.
    Picture("Wall", canvas, {0, 0, 1, 1}, {1280, 720});
    auto burst = [](GameObject* parent, const char* name) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->rate = 200;
        ps->lifetime = 0.5f;
        ps->speed = 150;
        ps->color = {1, 0, 0, 1};
        ps->Play();
        return ps;
    };
    auto reddish = [&] {
        int n = 0;
        for (uint32_t c : ww.Shot().argb) n += RgbOf(c).r > 150 && RgbOf(c).b < 100;
        return n;
    };
    ParticleSystem* inScene = burst(nullptr, "SceneSparkle");
    // Shorter than the 0.5 second lifetime, so the particles made first are still alive when the
    // frame is read.
    ww.FrameSeconds(0.4);
    EXPECT_EQ(reddish(), 0) << "the wall covers a scene effect";
    inScene->Stop();
    // Same settings as the scene effect, only with the canvas as parent. Seeing these sparks also
    // shows that the zero above came from being covered, not from an effect that emits nothing.
    burst(canvas, "WallSparkle");
    ww.FrameSeconds(0.4);
    EXPECT_GT(reddish(), 300);
}

// A rounded card is copied inside and blended only along its rim: the result
// must be exactly what blending it whole gives.
TEST_F(Drawing, CopyingTheOpaqueInsideLooksTheSameAsBlending) {
    Image* card = Picture("Card", canvas, {1, 1, 1, 1}, {880, 560});
    card->sprite = "art/consent_panel";
    Pixels fast = Draw();

    SDL_Renderer* r = ww.fe->renderer();
    // Asks for the raster at the size the card has on the canvas, so both ways of drawing start
    // from the same picture.
    const SdlPictures::Raster* raster = ww.fe->pictures().Get("art/consent_panel", 880, 560);
    ASSERT_NE(raster, nullptr);
    ASSERT_FALSE(raster->solid.empty());
    // A raster opaque all over would have no rim to blend, and the comparison would then prove
    // nothing about it.
    ASSERT_LT(raster->solid.w * raster->solid.h, 880 * 560);  // rounded corners: not opaque everywhere
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 880, 560);
    SDL_SetRenderTarget(r, target);
    // The reference needs the same backdrop as the frame, because the half-transparent rim pixels
    // mix with whatever lies behind them.
    SDL_SetRenderDrawColor(r, Uint8(kSky.r), Uint8(kSky.g), Uint8(kSky.b), 255);
    SDL_RenderClear(r);
    // Blend mode and tints are kept on the texture, which the drawer uses too, so they are set
    // here explicitly instead of relying on what was last left there.
    SDL_SetTextureBlendMode(raster->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(raster->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(raster->texture, 255);
    SDL_RenderCopy(r, raster->texture, nullptr, nullptr);
    std::vector<uint32_t> slow(880 * 560);
    // Reads from the current render target, so it has to come before the target is set back to the
    // window. The last argument is the row length in bytes, four to a pixel.
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, slow.data(), 880 * 4), 0);
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);

    // The centred card starts at (1280 - 880) / 2 = 200 across and (720 - 560) / 2 = 80 down,
    // which is the offset into the full frame. The mask drops the alpha byte, so only colour is
    // compared.
    int differ = 0;
    for (int y = 0; y < 560; ++y)
        for (int x = 0; x < 880; ++x)
            differ += (fast.argb[size_t((y + 80) * 1280 + x + 200)] & 0xffffff) != (slow[size_t(y * 880 + x)] & 0xffffff);
    EXPECT_EQ(differ, 0);
}

TEST_F(Drawing, APictureInMotionReusesRastersAndGetsAnExactOneAtRest) {
    Image* button = Picture("Breathing", canvas, {1, 1, 1, 1}, {240, 240});
    button->sprite = "art/button_play";
    Draw();
    // Read after the first frame, so the raster made for the picture's first appearance is not
    // counted against the limit.
    int made = ww.fe->pictures().rasterisations();
    for (int i = 0; i < 60; ++i) {  // a new size every frame, as a pulse gives
        // The scale swings between 0.95 and 1.05, so the 240 picture moves between 228 and 252.
        float k = 1 + 0.05f * std::sin(float(i) * 0.3f);
        button->gameObject().localScale = {k, k, 1};
        Draw();
    }
    EXPECT_LE(ww.fe->pictures().rasterisations() - made, 2);
    EXPECT_FALSE(Near(PixelAt(ww.Shot(), kMiddle), kSky));  // drawn all along

    // Popping in from nothing: a few rasters with room to grow, not one a frame.
    button->gameObject().localScale = {0.05f, 0.05f, 1};
    Draw();
    made = ww.fe->pictures().rasterisations();
    for (int i = 1; i <= 30; ++i) {
        // Grows from 0.085 at the first step to 1.1 at the last, about 20 to 264 pixels. One
        // raster a frame would make 30.
        float k = 0.05f + 1.05f * float(i) / 30.0f;
        button->gameObject().localScale = {k, k, 1};
        Draw();
    }
    EXPECT_LE(ww.fe->pictures().rasterisations() - made, 12);

    // At rest at a new size: exactly that size after two frames.
    button->gameObject().localScale = {1.5f, 1.5f, 1};
    Draw();
    Draw();
    // The count is taken after two frames at rest, so the third must add nothing. The size checked
    // below is 240 * 1.5 = 360.
    made = ww.fe->pictures().rasterisations();
    Draw();
    EXPECT_EQ(ww.fe->pictures().rasterisations(), made);
    EXPECT_TRUE(ww.fe->pictures().HasRaster("art/button_play", 360, 360));
}

TEST_F(Drawing, AStillSceneIsNotRasterisedAgain) {
    Picture("A", canvas, {1, 1, 1, 1}, {300, 300});
    GameObject* t = GameObject::Create("T", canvas);
    t->AddComponent<Text>()->text = "Hello";
    Draw();
    // One frame is enough to fill both caches here, as nothing in this scene was seen at another
    // size before.
    int made = ww.fe->pictures().rasterisations();
    size_t labels = ww.fe->text().cachedCount();
    for (int i = 0; i < 10; ++i) Draw();
    EXPECT_EQ(ww.fe->pictures().rasterisations(), made);
    EXPECT_EQ(ww.fe->text().cachedCount(), labels);
}

// A frame in which nothing moved is not drawn again: the canvas keeps the
// last one, and what it keeps is what drawing it whole gives. Anything that
// changes a pixel draws the next frame.
TEST_F(Drawing, AStillFrameIsDrawnOnceThenKeptUntilSomethingChanges) {
    SpriteRenderer* block = Sprite("Block", {1, 0, 0, 1}, 0, {200, 200}, {-300, 0, 0});
    Image* card = Picture("Card", canvas, {0, 1, 0, 1}, {160, 160}, {200, 0, 0});
    card->sprite = "art/button_play";
    GameObject* label = GameObject::Create("Label", canvas);
    label->localPosition = {0, -200, 0};
    Text* text = label->AddComponent<Text>();
    text->text = "Hello";
    GameObject* fieldObject = GameObject::Create("Field", canvas);
    fieldObject->localPosition = {0, 250, 0};
    fieldObject->AddComponent<Image>()->size = {400, 80};
    InputField* field = fieldObject->AddComponent<InputField>();
    field->placeholder = "Name";
    SdlDrawer& drawer = ww.fe->drawer();
    // What drawing the frame whole gives, the canvas left as it was drawn.
    auto whole = [&] {
        // Forces a real drawing of the present scene, then lets still frames be skipped again. It
        // runs a frame of its own, so the tests below read framesDrawn afresh before each change.
        drawer.SetSkipStill(false);
        Pixels p = Draw();
        drawer.SetSkipStill(true);
        return p;
    };
    // Two frames let the new scene settle before the counters are read.
    Draw();
    Draw();
    uint64_t drawn = drawer.framesDrawn(), kept = drawer.framesKept();
    Pixels still = Draw();
    for (int i = 0; i < 9; ++i) Draw();
    EXPECT_EQ(drawer.framesDrawn(), drawn);
    // One frame for the still picture and nine in the loop: all ten must be kept and none drawn.
    EXPECT_EQ(drawer.framesKept(), kept + 10);
    EXPECT_EQ(ww.Shot().argb, still.argb);
    EXPECT_EQ(whole().argb, still.argb);

    struct Case {
        const char* what;
        std::function<void()> change;
        Vector2 at;  // a screen point that shows the change
        Rgb before, after;
    };
    const Rgb red{255, 0, 0};
    // The cases build on one another and must stay in this order: what one leaves is what the next
    // expects before its change. The block first covers 240 to 440 across; moved to -500 it covers
    // 40 to 240, so 400 turns to sky and 140 becomes its middle.
    const Case cases[] = {
        {"a sprite moved", [&] { block->gameObject().localPosition = {-500, 0, 0}; }, {640 - 300 + 60, 360}, red, kSky},
        {"a tint changed", [&] { block->color = {0, 0, 1, 1}; }, {640 - 500, 360}, red, {0, 0, 255}},
        {"a sprite hidden", [&] { block->SetEnabled(false); }, {640 - 500, 360}, {0, 0, 255}, kSky},
        {"the sky changed", [&] { Camera::main()->backgroundColor = {0, 0, 0, 1}; }, {640 - 500, 360}, kSky, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Near(PixelAt(Draw(), c.at), c.before));
        // Read after the frame that checks the earlier colour, so the one frame following the
        // change accounts for the whole difference of 1.
        drawn = drawer.framesDrawn();
        c.change();
        Pixels after = Draw();
        EXPECT_EQ(drawer.framesDrawn(), drawn + 1);
        EXPECT_TRUE(Near(PixelAt(after, c.at), c.after));
        Draw();
        Draw();
        EXPECT_EQ(ww.Shot().argb, whole().argb);
    }

    // Changes that show in more than one pixel: the frame kept is always the frame drawn whole.
    const std::pair<const char*, std::function<void()>> more[] = {
        {"a text changed", [&] { text->text = "Hello there"; }},
        {"a picture turned", [&] { card->gameObject().localEulerAngles = {0, 0, 30}; }},
        {"a picture grew", [&] { card->gameObject().localScale = {1.3f, 1.3f, 1}; }},
        {"a field typed in", [&] { field->text = "Ada"; }},
    };
    for (const auto& [what, change] : more) {
        SCOPED_TRACE(what);
        Pixels before = Draw();
        drawn = drawer.framesDrawn();
        change();
        Pixels after = Draw();
        EXPECT_GT(drawer.framesDrawn(), drawn);
        // Makes sure the change can be seen; otherwise a stale frame could still match the frame
        // drawn whole.
        EXPECT_NE(after.argb, before.argb);
        Draw();
        Draw();
        EXPECT_EQ(ww.Shot().argb, whole().argb);
    }

    // A resized window draws the canvas again at its new size, and back.
    for (auto [w, h] : {std::pair{1000, 1000}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        drawn = drawer.framesDrawn();
        SDL_SetWindowSize(ww.fe->window(), w, h);
        // Several frames give the new window size time to reach the drawer, so the check asks only
        // for more drawn frames, not an exact number.
        ww.Frame(3);
        EXPECT_GT(drawer.framesDrawn(), drawn);
        EXPECT_EQ(ww.Shot().argb, whole().argb);
    }

    // A playing effect moves every frame: every frame is drawn.
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->AddComponent<ParticleSystem>()->Play();
    for (int i = 0; i < 10; ++i) Draw();  // the first sparks out
    drawn = drawer.framesDrawn();
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(drawer.framesDrawn(), drawn + 5);
}

// Every scene of the game, held still, drawn with the drawer's own copies and
// blends and again with SDL's alone: the same frame to the byte.
TEST(DrawingScenes, OwnCopiesDrawEveryScenePixelForPixelAsSdl) {
    // Uses no fixture, because the scenes come from the game's own registration and not from a
    // test canvas.
    WindowWorld ww;
    ASSERT_TRUE(ww.fe);
    RegisterGameScenes(ww.w.engine);
    for (const std::string& scene : ww.w.engine.sceneNames()) {
        SCOPED_TRACE(scene);
        // The time scale is shared by all scenes and the previous round left it at 0, so without
        // this the next scene would load and stay frozen.
        Time::SetTimeScale(1);
        ww.w.engine.LoadScene(scene);
        ww.Frame(90);
        // With time stopped, the two shots show the same moment. Moving animation would otherwise
        // differ between them whichever way they were drawn.
        Time::SetTimeScale(0);
        ww.Frame(3);
        Pixels own = ww.Shot();
        ww.fe->drawer().SetOwnCopies(false);
        ww.Frame();
        Pixels sdl = ww.Shot();
        // Put back before the next scene, whose first shot must again use the drawer's own copies.
        ww.fe->drawer().SetOwnCopies(true);
        // Stops here on a mismatch, since the loop below uses one index for both pictures.
        ASSERT_EQ(own.argb.size(), sdl.argb.size());
        // The counter is raised only for differing pixels, and first is stored while it is still
        // 0, so it keeps the earliest difference.
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < own.argb.size(); ++i)
            if ((own.argb[i] & 0xffffffu) != (sdl.argb[i] & 0xffffffu) && differ++ == 0) first = i;
        // Turns the index into a column and a row: 2565 would be reported as 5,2.
        EXPECT_EQ(differ, 0u) << "first at " << first % 1280 << "," << first / 1280;
    }
}

}  // namespace
}  // namespace pz::test
