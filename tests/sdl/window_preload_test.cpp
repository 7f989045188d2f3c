#include <gtest/gtest.h>

#include "WindowWorld.h"
#include "backends/sdl/SdlPictures.h"
#include "platform/scene/Camera.h"
#include "platform/scene/UI.h"

namespace pz::test {
namespace {

// A scene with three distinct pictures: one drawn at two sizes, one on an
// object that starts hidden.
void BuildShop() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto image = [&](const char* name, const char* sprite, Vector2 size) {
        GameObject* g = GameObject::Create(name, canvas);
        Image* img = g->AddComponent<Image>();
        img->sprite = sprite;
        img->size = size;
        return g;
    };
    image("Back", "art/menu_background", {1280, 720});
    image("Play", "art/button_play", {240, 240});
    image("SmallPlay", "art/button_play", {120, 120})->localPosition = {300, 0, 0};
    image("Later", "art/pizza_slice", {160, 160})->SetActive(false);
    GameObject* slice = GameObject::Create("Slice");
    auto* sr = slice->AddComponent<SpriteRenderer>();
    sr->sprite = "art/pizza_slice";
    sr->size = {160, 160};
}

TEST(WindowPreload, OneTaskPerPictureAndTheFirstFrameNeedsNoMore) {
    WindowWorld ww;
    ASSERT_TRUE(ww.fe);
    ww.SceneWithCanvas("Start");
    size_t taskCount = 0;
    ww.w.engine.preloadTasks = [&](Scene& s) {
        auto tasks = ww.fe->PreloadTasks(s);
        taskCount = tasks.size();
        return tasks;
    };
    ww.w.engine.RegisterScene("Shop", BuildShop);
    auto op = ww.w.engine.LoadSceneAsync("Shop");
    ww.Frame();  // staged at the end of this frame
    EXPECT_EQ(taskCount, 3u);
    int before = ww.fe->pictures().rasterisations();
    for (int i = 0; i < 20 && !op->isDone; ++i) ww.Frame();
    ASSERT_TRUE(op->isDone);
    EXPECT_EQ(ww.w.engine.activeScene()->name, "Shop");
    int prepared = ww.fe->pictures().rasterisations() - before;
    EXPECT_EQ(prepared, 4);  // every size of every picture, the hidden one too
    ww.Frame();              // the scene's first frame on screen
    EXPECT_EQ(ww.fe->pictures().rasterisations() - before, prepared);
    Pixels p = ww.Shot();
    EXPECT_GT(DistinctColours(p, {{640, 360}, {1280, 720}}), 20);
}

TEST(WindowPreload, TasksOutlivingTheWindowDoNothing) {
    std::vector<std::function<void()>> tasks;
    {
        WindowWorld ww;
        ASSERT_TRUE(ww.fe);
        ww.w.engine.RegisterScene("Shop", BuildShop);
        ww.w.Load("Shop");
        tasks = ww.fe->PreloadTasks(*ww.w.engine.activeScene());
    }
    ASSERT_FALSE(tasks.empty());
    for (auto& t : tasks) t();  // no window any more: nothing happens, nothing breaks
}

}  // namespace
}  // namespace pz::test
