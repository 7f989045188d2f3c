/*
 * Takes the MeetLayers station from placing toppings through the oven and serving to the last bite
 * and its reward. The fixture's scene callback builds the station with its four topping buttons
 * and a coin counter, then loads the scene and runs one frame for Start. Button clicks drive the
 * toppings, while panels and bites are driven by calling the station directly. Saved coins, the
 * chosen level and the pizza kind live in shared instances, so tests set them before building or
 * acting. The timing tests separate the real-time wait for the panel from the game-time wait for
 * the coins.
 */
#include <gtest/gtest.h>

#include <string>

#include "StationFixture.h"
#include "frame/CoinsAdder.h"
#include "pizza/MeetLayers.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"

using namespace pz;
using pz::test::StationWorld;

namespace {

class MeetLayersTest : public ::testing::Test, public StationWorld {
protected:
    void SetUp() override {
        w.engine.RegisterScene("MainMenu", [] {});
        Build({3, 2, 2, 1});
    }

    // Pieces per topping (cheese, olives, meat, capsicum).
    void Build(std::vector<int> pieces) {
        // The piece counts are captured by value because Retry loads this scene again, long after
        // Build has returned.
        w.engine.RegisterScene("MeetLayers", [this, pieces] {
            station = GameObject::Create("Station")->AddComponent<MeetLayers>();
            GameObject* scroller = GameObject::Create("Scroller");
            station->scroller = scroller;
            const char* names[] = {"Cheese", "Olives", "Meat", "Capsicum"};
            // Parallel to names: entry t of both arrays is the same topping, and also child t of
            // the scroller.
            std::vector<Ref<Image>>* lists[] = {&station->cheezImage, &station->oiliveImage, &station->meatImage,
                                                &station->capsicumImage};
            for (int t = 0; t < 4; ++t) {
                GameObject* b = GameObject::Create(names[t], scroller);
                b->AddComponent<Image>();
                b->AddComponent<Button>();
                for (int i = 0; i < pieces[size_t(t)]; ++i) {
                    Image* img = Picture(std::string(names[t]) + "Piece" + std::to_string(i));
                    img->gameObject().SetActive(false);
                    lists[t]->push_back(img);
                }
            }
            GameObject* label = GameObject::Create("Label");  // not a button: skipped
            label->SetParent(scroller);
            station->rewardInfo = GameObject::Create("Reward")->AddComponent<Text>();
            station->cutLayerImage = Picture("Cut");
            station->ovecutLayerImage = Picture("OvenCut");
            station->sauseLayerImage = Picture("Sauce");
            station->ovesauseLayerImage = Picture("OvenSauce");
            station->fillBar = Picture("Bar");
            station->next = Hidden("Next");
            station->loadServe = Hidden("LoadServe");
            station->closeoven = Hidden("ClosedOven");
            station->openoven = GameObject::Create("OpenOven");
            station->Intigator = Hidden("Hint");
            station->tapToEat = Hidden("TapToEat");
            station->toppingPanel = GameObject::Create("ToppingPanel");
            station->ovenPanel = Hidden("OvenPanel");
            station->servePanel = Hidden("ServePanel");
            station->LoadingPanel = Hidden("LoadingPanel");
            station->levelCompletePanel = Hidden("LevelComplete");
            station->serPizzaSpriteR = GameObject::Create("ServedPizza")->AddComponent<SpriteRenderer>();
            station->serTraySpriteR = GameObject::Create("Tray")->AddComponent<SpriteRenderer>();
            station->cutLayer = {"art/dough_cut_round", "art/dough_cut_square"};
            station->sauseLayer = {"art/sauce_round", "art/sauce_square"};
            station->pizza = {"art/pizza_round_baked", "art/pizza_square_baked"};
            station->pizzaTray = {"art/tray_round", "art/tray_square"};
            station->BiteSfx = Sound("BiteSfx");
            station->taskSfx = Sound("TaskSfx");
            station->taskParticles = GameObject::Create("Sparkle")->AddComponent<ParticleSystem>();
            GameObject* counter = GameObject::Create("Coins");
            adder = counter->AddComponent<CoinsAdder>();
            adder->coins = counter->AddComponent<Text>();
            station->coinsAdder = adder;
        });
        w.Load("MeetLayers");
        w.Step();  // Start
    }

    // The topping buttons are children 0 to 3; the label was added after them, so it does not
    // shift these positions.
    Button* ButtonAt(int p) { return w.Find("Scroller")->child(p)->GetComponent<Button>(); }
    int PiecesShown(const std::string& topping, int n) {
        int shown = 0;
        for (int i = 0; i < n; ++i) shown += On(w.Find(topping + "Piece" + std::to_string(i)));
        return shown;
    }

    Ref<MeetLayers> station;
    Ref<CoinsAdder> adder;
};

}  // namespace

// Kinds 0 and 1 select the round and square pictures for the topping, oven and serving views. The
// scene is built again after each change of kind, since the pictures are chosen at the start.
TEST_F(MeetLayersTest, StartSetsTheKindsPicturesAndOnlyTheFirstButtonIsOpen) {
    EXPECT_TRUE(ButtonAt(0)->interactable);
    for (int p = 1; p < 4; ++p) EXPECT_FALSE(ButtonAt(p)->interactable) << p;
    EXPECT_EQ(w.Find("OvenSauce")->GetComponent<Image>()->sprite.name, "art/sauce_round");
    EXPECT_EQ(w.Find("OvenCut")->GetComponent<Image>()->sprite.name, "art/dough_cut_round");
    EXPECT_EQ(w.Find("ServedPizza")->GetComponent<SpriteRenderer>()->sprite.name, "art/pizza_round_baked");
    GameManager::Instance().pizzaIndex = 1;
    Build({1, 1, 1, 1});
    EXPECT_EQ(w.Find("Tray")->GetComponent<SpriteRenderer>()->sprite.name, "art/tray_square");
    EXPECT_EQ(w.Find("Sauce")->GetComponent<Image>()->sprite.name, "art/sauce_square");
    // A kind outside the drawn ones is said in the log and drawn as the first.
    GameManager::Instance().pizzaIndex = -3;
    Build({1, 1, 1, 1});
    EXPECT_TRUE(w.log.Contains("pizza kind -3"));
    EXPECT_EQ(w.Find("ServedPizza")->GetComponent<SpriteRenderer>()->sprite.name, "art/pizza_round_baked");
}

// A topping with n pieces takes n presses to show them and one more to close its button and open
// the next. Cheese has 3 pieces and needs 4 presses; olives and meat have 2 and need 3. Capsicum,
// the last, has 1, and its second press shows Next because no button follows.
TEST_F(MeetLayersTest, EachToppingTakesOnePressPerPieceAndOneMoreToHandOver) {
    ButtonAt(0)->Click();
    ButtonAt(0)->Click();
    ButtonAt(0)->Click();
    EXPECT_EQ(PiecesShown("Cheese", 3), 3);
    EXPECT_FALSE(ButtonAt(1)->interactable);
    ButtonAt(0)->Click();  // the fourth press hands over
    EXPECT_FALSE(ButtonAt(0)->interactable);
    EXPECT_TRUE(ButtonAt(1)->interactable);
    // A closed button must ignore the click. If it still reached the station, the cheese button
    // could push the olives forward.
    ButtonAt(0)->Click();  // now closed: nothing
    EXPECT_EQ(PiecesShown("Olives", 2), 0);
    for (int i = 0; i < 3; ++i) ButtonAt(1)->Click();
    for (int i = 0; i < 3; ++i) ButtonAt(2)->Click();
    EXPECT_TRUE(ButtonAt(3)->interactable);
    ButtonAt(3)->Click();
    EXPECT_FALSE(On(w.Find("Next")));
    ButtonAt(3)->Click();
    EXPECT_TRUE(On(w.Find("Next")));
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(ButtonAt(p)->interactable) << p;
    EXPECT_EQ(PiecesShown("Meat", 2) + PiecesShown("Capsicum", 1), 3);
    // There is nothing to compare here: the calls only have to return without reaching past the
    // four toppings.
    station->AddItem(7);  // outside the four: nothing
    station->AddItem(-1);
}

// With no pieces to show, the first press is already the one that hands over.
TEST_F(MeetLayersTest, AToppingWithoutPiecesMovesOnAtItsFirstPress) {
    Build({0, 1, 1, 1});
    ButtonAt(0)->Click();
    EXPECT_TRUE(ButtonAt(1)->interactable);
}

// Follows the order of play: toppings to oven, oven closed, then served. Each call hides what it
// replaces, and the hint is visible only between opening the oven panel and closing the oven.
TEST_F(MeetLayersTest, ThePanelsSwitchAsTheControlsSay) {
    station->LoadOven();
    EXPECT_FALSE(On(w.Find("ToppingPanel")));
    EXPECT_TRUE(On(w.Find("OvenPanel")));
    EXPECT_TRUE(On(w.Find("Hint")));
    station->closeOven();
    EXPECT_FALSE(On(w.Find("OpenOven")));
    EXPECT_TRUE(On(w.Find("ClosedOven")));
    EXPECT_TRUE(On(w.Find("LoadServe")));
    EXPECT_FALSE(On(w.Find("Hint")));
    station->LoadServe();
    EXPECT_TRUE(On(w.Find("ServePanel")));
    EXPECT_FALSE(On(w.Find("OvenPanel")));
    EXPECT_TRUE(On(w.Find("TapToEat")));
}

// Level 0 pays 300 and level 2 pays 900, on top of the 50 coins already saved. The reward text,
// sound and particles come with the tenth bite, but the panel follows two seconds later, between
// frames 118 and 121, and the coins are counted up after it.
TEST_F(MeetLayersTest, TheTenthBiteFinishesAndPaysThroughTheCounter) {
    struct Case { int level; int reward; const char* text; };
    for (Case c : {Case{0, 300, "You Got 300 Coins!"}, Case{2, 900, "You Got 900 Coins!"}}) {
        SCOPED_TRACE(c.level);
        SaveData::Instance().Coins = 50;
        GameManager::Instance().selectedLevel = c.level;
        Build({1, 1, 1, 1});
        // Serving shows TapToEat, so its disappearance at the tenth bite can be observed.
        station->LoadServe();
        auto* bite = w.Find("BiteSfx")->GetComponent<AudioSource>();
        for (int i = 1; i <= 9; ++i) station->TakeBite();
        // The sound source is new with this scene, so its serial equals the number of bites so
        // far.
        EXPECT_EQ(bite->playSerial(), 9u);
        EXPECT_FALSE(w.Find("TaskSfx")->GetComponent<AudioSource>()->isPlaying());
        EXPECT_TRUE(On(w.Find("TapToEat")));
        station->TakeBite();
        EXPECT_EQ(w.Find("Reward")->GetComponent<Text>()->text, c.text);
        EXPECT_TRUE(w.Find("TaskSfx")->GetComponent<AudioSource>()->isPlaying());
        EXPECT_TRUE(w.Find("Sparkle")->GetComponent<ParticleSystem>()->isPlaying());
        EXPECT_FALSE(On(w.Find("TapToEat")));
        w.Step(Frames(2) - 2);
        EXPECT_FALSE(On(w.Find("LevelComplete")));
        EXPECT_TRUE(w.Find("ServedPizza")->GetComponent<SpriteRenderer>()->enabled());
        w.Step(3);
        EXPECT_TRUE(On(w.Find("LevelComplete")));
        EXPECT_FALSE(w.Find("ServedPizza")->GetComponent<SpriteRenderer>()->enabled());
        EXPECT_FALSE(w.Find("Tray")->GetComponent<SpriteRenderer>()->enabled());
        // The coins arrive in parts, so the total is checked only after the whole count-up has had
        // time to finish.
        w.StepSeconds(1.5);  // ten steps of 0.1 s
        EXPECT_EQ(SaveData::Instance().Coins, 50 + c.reward);
        EXPECT_EQ(w.Find("Coins")->GetComponent<Text>()->text, std::to_string(50 + c.reward));
    }
}

// The finish is tied to having reached ten bites, not to the tenth alone, so the eleventh pays 300
// a second time. Four seconds cover the wait and the count-up of both payments.
TEST_F(MeetLayersTest, AnEleventhBiteFinishesAgainAndPaysAgain) {
    SaveData::Instance().Coins = 0;
    for (int i = 0; i < 10; ++i) station->TakeBite();
    w.Step();
    station->TakeBite();
    w.StepSeconds(4);
    EXPECT_EQ(SaveData::Instance().Coins, 600);
    EXPECT_EQ(station->bitesTaken(), 11);
}

// With the time scale at zero, three real seconds bring up the panel but leave the coins at 0.
// Once the clock runs again the pending payment continues and is made once.
TEST_F(MeetLayersTest, TheCoinsWaitOnTheGameClockThePanelOnRealTime) {
    SaveData::Instance().Coins = 0;
    for (int i = 0; i < 10; ++i) station->TakeBite();
    Time::SetTimeScale(0);
    w.StepSeconds(3);
    EXPECT_TRUE(On(w.Find("LevelComplete")));
    EXPECT_EQ(SaveData::Instance().Coins, 0);
    Time::SetTimeScale(1);
    w.StepSeconds(3);
    EXPECT_EQ(SaveData::Instance().Coins, 300);
}

TEST_F(MeetLayersTest, HomeLeavesForTheMenuAndRetryStartsTheToppingsOver) {
    ButtonAt(0)->Click();
    station->Retry();
    EXPECT_TRUE(On(w.Find("LoadingPanel")));
    // One frame of a three-second fill is 1/180, so the bar may have moved by at most that much.
    EXPECT_LE(w.Find("Bar")->GetComponent<Image>()->fillAmount(), 1.0f / 180) << "the bar starts empty";
    // The extra 0.2 s covers the scene change after the three-second bar.
    w.StepSeconds(3.2);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "MeetLayers");
    w.Step();
    EXPECT_EQ(PiecesShown("Cheese", 3), 0);
    // The reload ran the scene callback again, so station is the new object, and Instance must
    // have moved to it from the old one.
    EXPECT_EQ(MeetLayers::Instance(), station.get());
    station->Home();
    w.StepSeconds(3.2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    // The menu scene has no station, so the shared pointer must be cleared when the old one goes.
    EXPECT_EQ(MeetLayers::Instance(), nullptr);
}

// The reward is 300 times one more than the level: level 9 gives 10 * 300 = 3000. The largest
// 32-bit level is tried last, where adding one no longer fits in a signed int.
TEST_F(MeetLayersTest, RewardIsThreeHundredPerLevelWithoutOverflowing) {
    struct Case { int level; int reward; };
    for (Case c : {Case{0, 300}, Case{1, 600}, Case{2, 900}, Case{9, 3000}}) {
        GameManager::Instance().selectedLevel = c.level;
        EXPECT_EQ(MeetLayers::Reward(), c.reward) << c.level;
    }
    GameManager::Instance().selectedLevel = 2147483647;
    (void)MeetLayers::Reward();  // wraps like the 32-bit sum; no undefined overflow under the sanitizer
}
