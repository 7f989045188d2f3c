/*
 * Checks that a purchase, or a yes to the consent question, takes effect only after a grown-up has
 * answered the gate. Each test builds a headless world, registers the scenes, installs the gate
 * and then loads a scene, in that order. It taps the button, finds the open gate, reads the right
 * answer from it and taps either that answer, a wrong one or the close button. What was granted is
 * read from SaveData, the stored consent or the ads manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/BgSoundController.h"
#include "frame/DoneNotice.h"
#include "frame/Vorn_ConsentScript.h"
#include "ads/MyAdsManager.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/core/Scene.h"
#include "platform/scene/ObjectPath.h"
#include "platform/services/System.h"
#include "platform/scene/UI.h"
#include "promotion/GrownUpGate.h"
#include "promotion/PromotionSettings.h"
#include "scenes/GameScenes.h"
#include "scenes/PromotionParts.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Scenes.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

// One offer to try. `granted` is called both while the gate is open and after it, so it must read
// the live state. A null `doneLine` means that the notice's words depend on which offer was shown,
// and then they just have to be there.
struct Purchase {
    const char* name;
    Scenes scene;
    std::vector<const char*> taps;  // the last one is the offer's own button
    const char* doneLine;
    std::function<bool()> granted;
};

// An empty list counts as not open. Otherwise a fresh save, which has no chefs yet, would look as
// if they had been bought.
bool EveryChefOpen() {
    for (auto& p : SaveData::Instance().Players)
        if (p.isLocked) return false;
    return !SaveData::Instance().Players.empty();
}

TEST(GrownUpPurchases, EveryOfferPassesTheGateAndSaysWhatItDid) {
    const Purchase cases[] = {
        {"no ads", Scenes::MyMainMenu, {"Canvas/Menu/NoAdsButton"}, "No more ads!",
         [] { return SaveData::Instance().RemoveAds; }},
        // The menu shows one offer of several: every panel's button is in the same place.
        {"an offer panel", Scenes::MyMainMenu, {"Canvas/Menu/OffersButton", "Canvas/OfferPanels/Offer_NoAds/Panel/GetButton"},
         nullptr, [] {
             // A fresh save has ads on, no coins, one level and no chefs, so a change in one of
             // these shows that the offer, whichever it was, has paid out.
             const SaveData& s = SaveData::Instance();
             return s.RemoveAds || s.Coins > 0 || s.LevelsUnlocked > 1 || EveryChefOpen();
         }},
        {"every chef", Scenes::MyPlayerSelection, {"Canvas/UnlockAllButton"}, "All the chefs are yours!", EveryChefOpen},
        {"every level", Scenes::MyLevelSelection, {"Canvas/UnlockAllButton"}, "All the levels are open!",
         [] { return SaveData::Instance().LevelsUnlocked >= 20; }},
    };
    // Four offers, each with the gate answered and closed, make eight runs. Each has its own
    // world, so an earlier purchase can't pass for this one's.
    for (const Purchase& c : cases) {
        for (bool answered : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (answered ? ", answered" : ", closed"));
            HeadlessWorld w;
            RegisterGameScenes(w.engine);
            parts::InstallGrownUpGate();
            w.Load(SceneName(c.scene));
            w.StepSeconds(1.5);
            for (const char* tap : c.taps) {
                w.Click(tap);
                w.Step();
            }
            auto* gate = w.engine.FindObjectOfType<GrownUpGate>();
            ASSERT_TRUE(gate) << "no gate before the purchase";
            EXPECT_FALSE(c.granted()) << "granted before a grown-up answered";
            // The answer buttons are named after the number they carry, so the right one is found
            // from the gate's own answer.
            if (answered) w.Click("GrownUpGate/Panel/Answer" + std::to_string(gate->rightAnswer()));
            else w.Click("GrownUpGate/Panel/CloseButton");
            w.Step();
            EXPECT_EQ(c.granted(), answered);
            // The notice must come with the purchase and stay away when the gate was closed.
            EXPECT_EQ(w.engine.FindObjectOfType<DoneNotice>() != nullptr, answered);
            if (answered) {
                std::string line = w.Find("DoneNotice/Panel/Line")->GetComponent<Text>()->text;
                if (c.doneLine) EXPECT_EQ(line, c.doneLine);
                else EXPECT_FALSE(line.empty());
                EXPECT_FALSE(w.Find("DoneNotice/Panel/Picture")->GetComponent<Image>()->sprite.name.empty());
                w.StepSeconds(3);
                EXPECT_FALSE(w.engine.FindObjectOfType<DoneNotice>()) << "the notice goes by itself";
            }
        }
    }
}

}  // namespace

namespace {

TEST(GrownUpConsent, YesWaitsForAGrownUpAndNothingIsAskedOfTheAdsBefore) {
    HeadlessWorld w;
    RegisterGameScenes(w.engine);
    parts::InstallGrownUpGate();
    w.Load(kFirstScene);
    w.StepSeconds(1);
    auto* ads = MyAdsManager::Instance();
    ASSERT_TRUE(ads);
    EXPECT_FALSE(ads->networksStarted()) << "asked for ads before the consent answer";

    // A child taps the big tick: the gate, which a child closes or fails.
    w.Click("Canvas/Dialog/YesButton");
    w.Step();
    auto* gate = w.engine.FindObjectOfType<GrownUpGate>();
    ASSERT_TRUE(gate);
    for (int i = 0; i < 3; ++i) {
        // Takes the first choice, or the second if the first is the right one, so the tap is wrong
        // whatever was asked.
        int wrong = gate->choices()[0] == gate->rightAnswer() ? gate->choices()[1] : gate->choices()[0];
        w.Click("GrownUpGate/Panel/Answer" + std::to_string(wrong));
        w.Step();
        // Looked up again after each try, as the gate may be gone. It must stay for the first two
        // wrong answers and close on the third.
        gate = w.engine.FindObjectOfType<GrownUpGate>();
    }
    EXPECT_FALSE(gate);
    EXPECT_FALSE(Vorn_ConsentScript::Accepted());
    EXPECT_EQ(SceneManager::ActiveSceneName(), kFirstScene);
    EXPECT_TRUE(w.Find("Canvas/Dialog")->activeSelf());
    // After the failed tries things are as before the tap: no consent stored, the dialog open and
    // no network started.
    EXPECT_FALSE(ads->networksStarted());

    // A grown-up answers it.
    w.Click("Canvas/Dialog/YesButton");
    w.Step();
    gate = w.engine.FindObjectOfType<GrownUpGate>();
    ASSERT_TRUE(gate);
    w.Click("GrownUpGate/Panel/Answer" + std::to_string(gate->rightAnswer()));
    w.Step();
    EXPECT_TRUE(Vorn_ConsentScript::Accepted());
    EXPECT_TRUE(ads->networksStarted());
    w.StepSeconds(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), scene_names::kSplashScreen);

    // Later a parent takes the yes back, through the gate again.
    bool changed = false;
    // Asking for the change only opens the gate. The old yes holds until the right answer, and
    // then the callback runs and the consent is gone.
    Vorn_ConsentScript::ChangeAnswer(false, [&] { changed = true; });
    w.Step();
    gate = w.engine.FindObjectOfType<GrownUpGate>();
    ASSERT_TRUE(gate);
    EXPECT_TRUE(Vorn_ConsentScript::Accepted());
    w.Click("GrownUpGate/Panel/Answer" + std::to_string(gate->rightAnswer()));
    w.Step();
    EXPECT_TRUE(changed);
    EXPECT_FALSE(Vorn_ConsentScript::Accepted());
}

// The counterpart of the yes: no gate comes up and the networks start, but the consent stays
// unset.
TEST(GrownUpConsent, NoNeedsNoGrownUpAndLetsTheAdsStartUnpersonalised) {
    HeadlessWorld w;
    RegisterGameScenes(w.engine);
    parts::InstallGrownUpGate();
    w.Load(kFirstScene);
    w.StepSeconds(1);
    w.Click("Canvas/Dialog/NoButton");
    w.Step();
    EXPECT_FALSE(w.engine.FindObjectOfType<GrownUpGate>());
    EXPECT_TRUE(MyAdsManager::Instance()->networksStarted());
    EXPECT_FALSE(Vorn_ConsentScript::Accepted());
}

}  // namespace
