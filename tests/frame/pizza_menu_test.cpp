/*
 * Checks the main menu and the scroll panel in a headless engine, where the recording system keeps
 * each address it is told to open in a list that the tests read back. The menu tests share a
 * fixture that builds the scene by hand and steps one frame, so the menu has already started when
 * a test body begins. Each test then calls the button handlers directly and looks at the panel,
 * the active scene, the log or the address list. The scroller tests create their own world,
 * because the moment of the first frame is part of what they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/MainMenu.h"
#include "frame/ScrollerManager.h"
#include "platform/core/Scene.h"
#include "platform/scene/UI.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

struct PizzaMenuTest : ::testing::Test {
    HeadlessWorld w;
    MainMenu* menu = nullptr;
    void SetUp() override {
        // The menu loads this scene by name, so it has to be registered first; an empty builder is
        // enough, since only the active scene's name is compared.
        w.engine.RegisterScene("Selection", [] {});
        w.EmptyScene();
        menu = GameObject::Create("Menu")->AddComponent<MainMenu>();
        menu->LoadingPanel = GameObject::Create("Loading");
        menu->LoadingPanel->SetActive(false);
        menu->FillBar = GameObject::Create("Bar")->AddComponent<Image>();
        menu->storeHost = "play.google.com";
        menu->packageId = "com.pizzachefstudio.pizzachef";
        menu->developerId = "Pizza Chef Studio";
        menu->privacyPolicyUrl = "https://pizzachef-studio.example/privacy-policy";
        // The menu starts in this frame, so its fields are set before it. The save is loaded here
        // as well, which the first test relies on.
        w.Step();
    }
    const std::vector<std::string>& opened() { return w.engine.recordingSystem().openedUrls; }
};

TEST_F(PizzaMenuTest, StartingLoadsTheSaveOnceForTheProcess) {
    EXPECT_TRUE(GameManager::Instance().Initialized);
    EXPECT_EQ(w.log.Count("New Game Creation Successful"), 1);
    GameObject::Create("Menu2")->AddComponent<MainMenu>();
    w.Step();
    // The shorter text also matches the creation message counted above, so a total of one means
    // the second menu logged neither another creation nor a load.
    EXPECT_EQ(w.log.Count("Game"), 1);
}

TEST_F(PizzaMenuTest, PlayShowsTheLoadingScreenAndReachesSelectionAfterThreeSeconds) {
    menu->FillBar->SetFillAmount(0.6f);
    menu->loadingScreen();
    EXPECT_TRUE(menu->LoadingPanel->activeSelf());
    EXPECT_LT(menu->FillBar->fillAmount(), 0.1f);  // starts empty whatever the scene showed
    // Stepping 2.9 and then 0.2 seconds brackets the three-second wait without depending on the
    // exact frame of the change.
    w.StepSeconds(2.9);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Test");
    w.StepSeconds(0.2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Selection");
}

TEST_F(PizzaMenuTest, TheLinksOpenTheStorePagesAndThePrivacyPolicy) {
    menu->RateUs();
    menu->MoreGames();
    menu->PrivacyPolicy();
    EXPECT_EQ(opened(), (std::vector<std::string>{
                            "https://play.google.com/store/apps/details?id=com.pizzachefstudio.pizzachef",
                            "https://play.google.com/store/apps/developer?id=Pizza%20Chef%20Studio",
                            "https://pizzachef-studio.example/privacy-policy"}));
}

TEST_F(PizzaMenuTest, AnIdentifierCannotChangeTheAddressAndOnlyWebPagesOpen) {
    // The wanted list puts the store page before the privacy page, in the order the loop calls
    // them; a refused address leaves no entry at all.
    struct Case {
        const char* name;
        std::string host, package, privacy;
        std::vector<std::string> want;
    };
    // In the first row "&", "=" and "#" must become %26, %3D and %23, otherwise the package name
    // would add parameters or a fragment to the store address.
    const Case cases[] = {
        {"query characters are encoded", "play.google.com", "a&b=c#d", "http://x.example/p",
         {"https://play.google.com/store/apps/details?id=a%26b%3Dc%23d", "http://x.example/p"}},
        {"a host with a path is refused", "evil.example/x?", "a", "https://ok.example", {"https://ok.example"}},
        {"no package, no privacy address", "play.google.com", "", "", {}},
        {"no scheme of another kind", "play.google.com", "", "file:///etc/passwd", {}},
        {"javascript is no page", "play.google.com", "", "javascript:alert(1)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one world, so addresses from the previous row would otherwise be compared
        // again.
        w.engine.recordingSystem().openedUrls.clear();
        menu->storeHost = c.host;
        menu->packageId = c.package;
        menu->privacyPolicyUrl = c.privacy;
        menu->RateUs();
        menu->PrivacyPolicy();
        EXPECT_EQ(opened(), c.want);
    }
    // The rows refuse seven calls in total, one in the second row and two in each of the last
    // three; the check asks for at least five messages.
    EXPECT_GE(w.log.Count("nothing opened"), 5);
}

TEST(ScrollerManagerTest, AShownPanelGoesBackToWhereItStarted) {
    HeadlessWorld w;
    w.EmptyScene();
    GameObject* list = GameObject::Create("List");
    list->localPosition = {0, 120, 0};
    list->SetActive(false);
    auto* scroller = list->AddComponent<ScrollerManager>();
    // The first showing comes before the start: nothing recorded, nothing moved.
    list->SetActive(true);
    EXPECT_EQ(list->position(), Vector3(0, 120, 0));
    // The component starts in this frame and records the position the list has now, 120, as the
    // place to return to.
    w.Step();
    EXPECT_EQ(scroller->recordedPosition(), Vector3(0, 120, 0));
    list->localPosition = {0, 900, 0};  // scrolled
    list->SetActive(false);
    list->SetActive(true);
    EXPECT_EQ(list->position(), Vector3(0, 120, 0));
}

TEST(ScrollerManagerTest, APanelThatStartedAtTheOriginIsNeverMoved) {
    HeadlessWorld w;
    w.EmptyScene();
    GameObject* list = GameObject::Create("List");
    list->AddComponent<ScrollerManager>();
    w.Step();
    // Unlike the list above, whose recorded start was 120, this one started at zero, so showing it
    // again must leave the scrolled 300 alone.
    list->localPosition = {0, 300, 0};
    list->SetActive(false);
    list->SetActive(true);
    EXPECT_EQ(list->position(), Vector3(0, 300, 0));
}

}  // namespace
