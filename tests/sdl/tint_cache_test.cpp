#include <gtest/gtest.h>

#include "WindowWorld.h"
#include "platform/scene/UI.h"

namespace pz::test {
namespace {

constexpr Vector2 kMiddle{640, 360};

// Tinted pictures come from copies made once; what is seen must still follow
// the tint frame by frame, opaque or see-through.
TEST(TintedPictures, FollowTheirTintEveryFrame) {
    WindowWorld ww;
    ASSERT_TRUE(ww.fe);
    GameObject* canvas = ww.SceneWithCanvas("Tints");
    GameObject* g = GameObject::Create("Card", canvas);
    auto* img = g->AddComponent<Image>();
    img->sprite = "art/ui_white";
    img->size = {300, 200};
    struct Case { Color tint; Rgb seen; };
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, {255, 128, 0}},
        {{0, 1, 0, 1}, {0, 255, 0}},
        {{1, 0.5f, 0, 1}, {255, 128, 0}},  // back to a tint drawn before
        {{1, 1, 1, 1}, {255, 255, 255}},
        {{1, 1, 1, 0.5f}, {153, 179, 204}},  // half over the sky (51, 102, 153)
    };
    for (const Case& c : cases) {
        img->color = c.tint;
        ww.Frame();
        Pixels shot = ww.Shot();
        Rgb got = RgbOf(PixelAt(shot, kMiddle));
        EXPECT_TRUE(Near(PixelAt(shot, kMiddle), c.seen)) << got.r << "," << got.g << "," << got.b;
    }
}

}  // namespace
}  // namespace pz::test
