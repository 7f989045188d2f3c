#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "WindowWorld.h"
#include "platform/scene/UI.h"
#include "scenes/GameScenes.h"

namespace pz::test {
namespace {

// The consent dialog and its yes button, found by their pictures so the test
// does not depend on how the scene names its objects.
GameObject* WithPicture(Engine& e, const std::string& sprite) {
    for (Image* img : e.FindObjectsOfType<Image>(true))
        if (img->sprite.name == sprite) return &img->gameObject();
    return nullptr;
}

class ConsentWindow : public ::testing::Test {
protected:
    WindowWorld ww;
    GameObject* dialog = nullptr;
    GameObject* yes = nullptr;

    void SetUp() override {
        ASSERT_TRUE(ww.fe);
        RegisterGameScenes(ww.w.engine);
        ASSERT_TRUE(ww.w.engine.HasScene(kFirstScene));
        ww.w.engine.LoadScene(kFirstScene);
        ww.FrameSeconds(2);  // built, started (the dialog shows on a first run), its pop-in over
        dialog = WithPicture(ww.w.engine, "art/consent_panel");
        yes = WithPicture(ww.w.engine, "art/button_yes");
        ASSERT_TRUE(dialog && yes);
        ASSERT_TRUE(dialog->activeInHierarchy());
    }

    void ExpectDialogDrawnWithYesWhereTheTreeSays() {
        Pixels shot = ww.Shot();
        Rect panel = ScreenRectOf(*dialog), button = ScreenRectOf(*yes);
        EXPECT_GT(DistinctColours(shot, panel), 50) << "the dialog is one flat colour";
        uint32_t panelColour = CommonColour(shot, panel);
        uint32_t buttonColour = CommonColour(shot, button);
        EXPECT_NE(panelColour, buttonColour);
        EXPECT_TRUE(Near(buttonColour, {0x4c, 0xaf, 0x50})) << std::hex << buttonColour;  // the button's green
        // Just above the button is the panel, not the button.
        Rect above = button;
        above.center.y += button.size.y;
        EXPECT_NE(CommonColour(shot, above), buttonColour);
    }
};

TEST_F(ConsentWindow, DrawsTheDialogAndAnswersAClickThroughSdl) {
    ExpectDialogDrawnWithYesWhereTheTreeSays();
    Ref<GameObject> asked(dialog);
    ww.ClickThroughSdl(*yes);
    // Answered: the dialog is hidden (or already gone with its scene) and the splash follows.
    EXPECT_TRUE(!asked || !asked->activeSelf());
    ww.Frame();
    EXPECT_EQ(ww.w.engine.activeScene()->name, "SplashScreen");
}

TEST_F(ConsentWindow, ClicksLandThroughTheLetterbox) {
    for (auto [w, h] : {std::pair{1000, 1000}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(ww.fe->window(), w, h);
        ww.Frame(2);
        int gw = 0, gh = 0;
        SDL_GetWindowSize(ww.fe->window(), &gw, &gh);
        ASSERT_EQ(gw, w);
        ExpectDialogDrawnWithYesWhereTheTreeSays();  // the canvas is still 1280×720 when read
    }
    ww.ClickThroughSdl(*yes);
    ww.Frame(2);
    EXPECT_EQ(ww.w.engine.activeScene()->name, "SplashScreen");
}

TEST_F(ConsentWindow, ScreenshotIsAPngOfTheLastFrameWrittenWhole) {
    std::string path = ww.w.data.path + "/shot.png";
    ASSERT_TRUE(ww.fe->SaveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    SDL_FreeSurface(s);

    // Over an older picture it is replaced, never left half written.
    ASSERT_TRUE(ww.fe->SaveScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));

    // Somewhere it can't be written: a clear failure, nothing left behind.
    std::string bad = ww.w.data.path + "/no/such/folder/shot.png";
    EXPECT_FALSE(ww.fe->SaveScreenshot(bad));
    EXPECT_FALSE(std::filesystem::exists(bad + ".tmp"));
    EXPECT_TRUE(ww.w.log.Contains("no screenshot written to '" + bad + "'"));
}

TEST_F(ConsentWindow, AScreenshotTargetThatIsNotARegularFileIsRefused) {
    std::string fifo = ww.w.data.path + "/fifo.png", link = ww.w.data.path + "/link.png";
    std::string victim = ww.w.data.path + "/victim";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    for (const std::string& target : {fifo, link}) {
        EXPECT_FALSE(ww.fe->SaveScreenshot(target));
        EXPECT_EQ(ww.w.log.Count("no screenshot written to '" + target + "'"), 1);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(fifo)));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(victim));
}

TEST(Screenshot, BeforeAnyFrameItFailsWithAReason) {
    WindowWorld ww;
    ASSERT_TRUE(ww.fe);
    std::string path = ww.w.data.path + "/early.png";
    EXPECT_FALSE(ww.fe->SaveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(ww.w.log.Contains("no frame has been drawn"));
}

}  // namespace
}  // namespace pz::test
