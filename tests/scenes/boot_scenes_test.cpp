/*
 * Starts the whole game headless over a temporary data folder and follows it from the first scene
 * through the splash to the menu. Each test makes a TempDir and then one or more Launch objects
 * over it, so what one launch saves is what the next one reads. The tests tap objects by path,
 * step the world, and then look at the active scene, the saved files and the music object.
 */
#include <gtest/gtest.h>

#include <map>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/DialogBox.h"
#include "frame/BgSoundController.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"
#include "scenes/ConsentScene.h"
#include "scenes/GameScenes.h"
#include "scenes/MainMenuScene.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;
using pz::test::TempDir;

namespace {

const char* kDialog = "Canvas/Dialog";
const char* kYes = "Canvas/Dialog/YesButton";
const char* kNo = "Canvas/Dialog/NoButton";
const char* kPrivacy = "Canvas/Dialog/PrivacyButton";
const char* kTerms = "Canvas/Dialog/TermsButton";
const char* kBarFill = "Canvas/BarBack/BarFill";

// One start of the game over a data folder that outlives it, as a new process
// would see it. Only one may be alive at a time.
struct Launch {
    // The folder is set before a scene is loaded, so what the first scene reads or saves as it
    // starts already belongs to this test's folder.
    explicit Launch(const std::string& folder, const std::string& first = kFirstScene) {
        w.engine.SetDataFolder(folder);
        RegisterGameScenes(w.engine);
        w.Load(first);
        w.Step();  // Start
    }
    std::string scene() const { return SceneManager::ActiveSceneName(); }
    bool Has(const std::string& path) const { return ResolvePath(w.engine, path) != nullptr; }
    HeadlessWorld w;
};

// The result and the error are dropped, so a file that can't be read shows up as a failed check on
// its text.
std::string ReadFile(const std::string& path) {
    std::string text, error;
    Files::ReadAllText(path, text, error);
    return text;
}

}  // namespace

TEST(BootScenesTest, AFirstRunGoesFromTheConsentDialogThroughTheSplashToTheMenu) {
    TempDir data;
    Launch run(data.path);
    ASSERT_EQ(run.scene(), "Consent");
    ASSERT_TRUE(run.w.Find(kDialog)->activeSelf());
    GameObject* music = run.w.Find("Music");
    ASSERT_NE(music, nullptr);
    auto* musicSource = music->GetComponent<AudioSource>();
    EXPECT_TRUE(musicSource->isPlaying());
    EXPECT_EQ(musicSource->clip.name, "sounds/music_loop");

    run.w.Click(kYes);
    run.w.Step();
    ASSERT_EQ(run.scene(), "SplashScreen");
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime"), 1);
    EXPECT_NE(ReadFile(Files::Join(data.path, "settings.json")).find("\"IsFirstTime\": 1"), std::string::npos);
    std::string save = Files::Join(data.path, "SavedGame.json");
    EXPECT_TRUE(Files::Exists(save)) << "written as the splash starts";

    // Half a bar after 1.5 s means about 3 s for a full one at an even pace. The 2.5 s further
    // down bring the total to 4 s, a second past the end.
    run.w.StepSeconds(1.5);
    EXPECT_NEAR(run.w.Find(kBarFill)->GetComponent<Image>()->fillAmount(), 0.5f, 0.03f);
    EXPECT_EQ(run.scene(), "SplashScreen");

    run.w.StepSeconds(2.5);
    EXPECT_EQ(run.scene(), "MainMenu");
    // With exceptions off, a broken file gives a value that is no object, and the assert ends the
    // test before its keys are read.
    Json j = Json::parse(ReadFile(save), nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["Coins"], 0);
    EXPECT_EQ(j["hashOfSaveData"].get<std::string>().size(), 64u);

    // The consent scene's music plays on; the menu's own copy gave way.
    EXPECT_EQ(run.w.Find("Music"), music);
    // This pointer was taken in the consent scene. It still holds here because the music object
    // outlives both scene changes, which the check above shows.
    EXPECT_TRUE(musicSource->isPlaying());
    EXPECT_EQ(musicSource->playSerial(), 1u);
    EXPECT_EQ(run.w.engine.FindObjectsOfType<BgSoundController>(true).size(), 1u);
}

TEST(BootScenesTest, YesIsAskedOnceNoAtEveryLaunch) {
    struct Case { const char* answer; bool asksAgain; };
    for (const Case& c : {Case{kNo, true}, Case{kYes, false}}) {
        SCOPED_TRACE(c.answer);
        TempDir data;
        {
            // The block ends the first launch before the next one is made over the same folder.
            Launch first(data.path);
            ASSERT_TRUE(first.w.Find(kDialog)->activeSelf());
            first.w.Click(c.answer);
            first.w.Step();
            EXPECT_EQ(first.scene(), "SplashScreen");
        }
        // Nothing is tapped in these launches, so the third also shows that merely starting the
        // game doesn't change the stored answer.
        for (int launch = 2; launch <= 3; ++launch) {
            Launch next(data.path);
            if (c.asksAgain) {
                EXPECT_EQ(next.scene(), "Consent") << launch;
                EXPECT_TRUE(next.w.Find(kDialog)->activeSelf()) << launch;
            } else {
                EXPECT_EQ(next.scene(), "SplashScreen") << launch;
            }
        }
    }
}

TEST(BootScenesTest, TheLinkButtonsOpenOurPagesAndTheDialogStays) {
    TempDir data;
    Launch run(data.path);
    run.w.Click(kPrivacy);
    run.w.Click(kTerms);
    // A few steps, so that a scene change or a closing dialog set off by the links would have
    // happened by the checks below.
    run.w.Step(5);
    EXPECT_EQ(run.w.engine.recordingSystem().openedUrls,
              (std::vector<std::string>{kPrivacyPolicyUrl, kTermsUrl}));
    // A search backwards from position 0 can match at the very start and nowhere else, so 0 means
    // the address begins this way.
    for (const char* url : {kPrivacyPolicyUrl, kTermsUrl}) EXPECT_EQ(std::string(url).rfind("https://", 0), 0u);
    EXPECT_EQ(run.scene(), "Consent");
    EXPECT_TRUE(run.w.Find(kDialog)->activeSelf());
}

// The other side of the first test: with no music brought along from the consent scene, the menu's
// own object stays and becomes the shared instance.
TEST(BootScenesTest, StartingAtTheMenuItsOwnMusicPlays) {
    TempDir data;
    Launch run(data.path, "MainMenu");
    GameObject* music = run.w.Find("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(BgSoundController::instance.get(), music->GetComponent<BgSoundController>());
    EXPECT_TRUE(music->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(music->GetComponent<AudioSource>()->isMusic);
}
