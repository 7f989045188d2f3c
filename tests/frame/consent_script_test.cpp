/*
 * Checks the consent dialog shown at launch and what is remembered of the answer. Launch runs the
 * consent scene up to its Start over a data folder that the test owns, so several launches in turn
 * can share one settings file. Tests answer with Yes or No, then take one more step for the scene
 * change to happen. PlayerPrefs shows the value in memory, and StoredOnDisk shows whether it was
 * written out; the difference decides if the next launch asks again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/Vorn_ConsentScript.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/PlayerPrefs.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;
using pz::test::TempDir;

namespace {

// Counts how often its object was shown.
struct ShowCounter : Component {
    // Has to be set before the object is next enabled, since OnEnable writes through it.
    int* count = nullptr;
    void OnEnable() override { ++*count; }
};

// One launch of the game: a fresh engine over a data folder that outlives it.
// Only one launch may be alive at a time (engines nest like a stack).
struct Launch {
    // The folder is set before the consent scene loads, because the script looks up the stored
    // answer when it starts. The scene builder captures this object by address, so a Launch must
    // stay where it was created.
    explicit Launch(const std::string& folder) {
        w.engine.SetDataFolder(folder);
        w.engine.RegisterScene("Consent", [this]() {
            GameObject* dialog = GameObject::Create("Dialog");
            dialog->AddComponent<ShowCounter>()->count = &timesShown;
            // Creating the dialog and switching it off adds nothing to the count: launches with a
            // stored Yes expect 0.
            dialog->SetActive(false);
            this->dialog = dialog;
            consent = GameObject::Create("Consent")->AddComponent<Vorn_ConsentScript>();
            consent->PrivacyPolicyLink = "https://studio.example/privacy";
            consent->TermConditionsLink = "https://studio.example/terms";
            consent->dialog = dialog;
        });
        w.EmptyScene("SplashScreen");
        w.Load("Consent");
        w.Step();  // Start
    }
    // The reference is tested first because the dialog goes away with its scene.
    bool dialogShown() const { return dialog && dialog->activeSelf(); }
    std::string scene() { return SceneManager::ActiveSceneName(); }

    HeadlessWorld w;
    Ref<Vorn_ConsentScript> consent;
    Ref<GameObject> dialog;
    int timesShown = 0;
};

// What the settings file on disk holds for IsFirstTime, if anything.
std::optional<int> StoredOnDisk(const std::string& folder) {
    std::string text, error;
    if (!Files::ReadAllText(Files::Join(folder, "settings.json"), text, error)) return std::nullopt;
    // With exceptions turned off, text that is not JSON gives a discarded value. That is not an
    // object, so a damaged file counts as no answer, just like a missing file or key.
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("IsFirstTime")) return std::nullopt;
    return j["IsFirstTime"].get<int>();
}

}  // namespace

TEST(ConsentTest, FirstLaunchStoresZeroWithoutFlushingAndShowsTheDialog) {
    TempDir data;
    Launch run(data.path);
    EXPECT_TRUE(run.dialogShown());
    EXPECT_EQ(run.timesShown, 1);
    EXPECT_EQ(run.scene(), "Consent");
    EXPECT_TRUE(PlayerPrefs::HasKey("IsFirstTime"));
    // The default of -1 tells a stored 0 from a missing key. The 0 exists in memory alone, as the
    // missing file below shows.
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", -1), 0);
    EXPECT_FALSE(Files::Exists(Files::Join(data.path, "settings.json")));

    // Waiting does not answer for the user.
    run.w.StepSeconds(5);
    EXPECT_TRUE(run.dialogShown());
    EXPECT_EQ(run.scene(), "Consent");
}

TEST(ConsentTest, NoGoesOnButAsksAgainAtTheNextLaunch) {
    TempDir data;
    for (int launch = 0; launch < 2; ++launch) {
        // The launch is destroyed at the end of each round, before the next is built. No leaves
        // the file without an answer, so the second round has to ask again.
        auto run = std::make_unique<Launch>(data.path);
        ASSERT_TRUE(run->dialogShown()) << "launch " << launch;
        run->consent->No();
        EXPECT_FALSE(run->dialogShown());
        run->w.Step();
        EXPECT_EQ(run->scene(), "SplashScreen");
        EXPECT_EQ(StoredOnDisk(data.path), std::nullopt);
    }
}

TEST(ConsentTest, YesIsStoredOnDiskAndLaterLaunchesGoStraightOn) {
    TempDir data;
    {
        Launch first(data.path);
        first.consent->Yes();
        EXPECT_FALSE(first.dialogShown());
        EXPECT_EQ(StoredOnDisk(data.path), 1);  // flushed at once, before the scene changes
        first.w.Step();
        EXPECT_EQ(first.scene(), "SplashScreen");
    }
    for (int launch = 1; launch <= 2; ++launch) {
        Launch later(data.path);
        // The constructor has already run Start, which asks for the next scene; this step carries
        // the change out.
        later.w.Step();
        EXPECT_EQ(later.timesShown, 0) << "launch " << launch;
        EXPECT_EQ(later.scene(), "SplashScreen") << "launch " << launch;
        EXPECT_EQ(StoredOnDisk(data.path), 1);
    }
}

TEST(ConsentTest, AnyStoredValueButZeroSkipsTheDialog) {
    struct Case { std::optional<int> stored; bool asks; };
    const std::vector<Case> cases = {{std::nullopt, true}, {0, true}, {1, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        TempDir data;
        if (c.stored) {
            // A short-lived engine writes the earlier answer to the file and is gone before the
            // launch begins, so the launch can learn the value only from disk.
            Engine e;
            e.SetDataFolder(data.path);
            PlayerPrefs::SetInt("IsFirstTime", *c.stored);
            PlayerPrefs::Save();
        }
        Launch run(data.path);
        run.w.Step();
        std::string label = c.stored ? std::to_string(*c.stored) : "absent";
        EXPECT_EQ(run.timesShown, c.asks ? 1 : 0) << label;
        EXPECT_EQ(run.scene(), c.asks ? "Consent" : "SplashScreen") << label;
        // The start never changes a stored answer.
        EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", -99), c.stored.value_or(0)) << label;
    }
}

TEST(ConsentTest, LinksOpenTheirAddressesAndTheDialogStays) {
    TempDir data;
    Launch run(data.path);
    run.consent->openPrivacyPolicy();
    run.consent->openTermPolicy();
    run.consent->openPrivacyPolicy();
    run.w.Step(3);
    // Addresses are recorded in the order of the calls and repeats are kept, so opening the policy
    // twice gives two entries.
    EXPECT_EQ(run.w.engine.recordingSystem().openedUrls,
              (std::vector<std::string>{"https://studio.example/privacy", "https://studio.example/terms",
                                        "https://studio.example/privacy"}));
    EXPECT_TRUE(run.dialogShown());
    EXPECT_EQ(run.scene(), "Consent");
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", -1), 0);

    // An empty address is handed on like any other; it is not an error.
    run.consent->PrivacyPolicyLink.clear();
    run.consent->openPrivacyPolicy();
    EXPECT_EQ(run.w.engine.recordingSystem().openedUrls.back(), "");
    EXPECT_TRUE(run.dialogShown());
}

TEST(ConsentTest, TheSplashSceneNameIsASetting) {
    TempDir data;
    Launch run(data.path);
    run.w.engine.RegisterScene("Elsewhere", []() {});
    // Set after Start has run, so the name has to be read when the answer is given.
    run.consent->SplashScreen = "Elsewhere";
    run.consent->No();
    run.w.Step();
    EXPECT_EQ(run.scene(), "Elsewhere");
}

TEST(ConsentTest, AMissingDialogIsReportedAndTheGameGoesOn) {
    TempDir data;
    HeadlessWorld w;
    w.engine.SetDataFolder(data.path);
    // Built by hand because the scene in Launch always sets a dialog.
    w.engine.RegisterScene("Bare", []() { GameObject::Create("Consent")->AddComponent<Vorn_ConsentScript>(); });
    w.EmptyScene("SplashScreen");
    w.Load("Bare");
    w.Step();
    EXPECT_TRUE(w.log.Contains("has no dialog"));
    auto* consent = w.engine.FindObjectOfType<Vorn_ConsentScript>();
    ASSERT_NE(consent, nullptr);
    // Without a dialog to hide, Yes still has to store 1 and change the scene. The component
    // belongs to the old scene, so the pointer is not used after the step.
    consent->Yes();
    w.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SplashScreen");
    EXPECT_EQ(StoredOnDisk(data.path), 1);
}
