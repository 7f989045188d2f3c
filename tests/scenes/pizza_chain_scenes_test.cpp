/*
 * Plays the pizza game's screens in a headless world: the menu, the pizza choice, the shop and the
 * later stations, with clicks, drags and key presses, and checks the panels, texts, coins and
 * scene names that result. Most tests start through Launch, which loads one scene over a temporary
 * data folder; a second Launch over the same folder acts as a restart. Panels are judged by their
 * own active flag, and scene changes are given a few seconds to pass through the loading screen.
 * Input, saved data and the recorded calls to the system are all reached through the running world
 * or the game's singletons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/BgSoundController.h"
#include "frame/GameTutorial.h"
#include "pizza/Drag.h"
#include "pizza/HintHand.h"
#include "pizza/Item.h"
#include "pizza/PizzaTags.h"
#include "pizza/ProductSelectionManager.h"
#include "pizza/SelectionPizza.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/UI.h"
#include "platform/services/System.h"
#include "scenes/GameScenes.h"
#include "scenes/LinkNotice.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/SettingsKeys.h"
#include "state/Scenes.h"
#include "state/Vorn_SaveLoad.h"
#include "support/ButtonEffect.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;
using pz::test::TempDir;

namespace {

// One start of the game at a scene, over a data folder that may outlive it.
struct Launch {
    // The order matters: both folders are set before the scene loads, so whatever the scene reads
    // while it is built comes from them.
    explicit Launch(const std::string& folder, const std::string& scene) {
        w.engine.SetDataFolder(folder);
        w.engine.assetsFolder = std::string(PIZZA_SOURCE_DIR) + "/assets";
        RegisterGameScenes(w.engine);
        w.Load(scene);
        w.Step();  // Start
    }
    std::string scene() const { return SceneManager::ActiveSceneName(); }
    // A path that leads nowhere gives nullptr, which several tests take as proof that an object is
    // not there.
    GameObject* At(const std::string& path) const { return ResolvePath(w.engine, path); }
    // Held by value, so the world ends with the Launch that started it.
    HeadlessWorld w;
};

// Buttons that wait for their moment (the shop's buy and next buttons, a
// station's next button, the pizza choice's dialogs), shown as the game
// would show them, then tapped: a sound, and something the player sees
// happens. The buttons shown from the start are checked for every scene by
// scene_rules_test.cpp.
TEST(PizzaChainScenes, EveryButtonShownLaterIsOnTopAndDoesSomething) {
    // path is the button to tap and showFirst the object to activate before that: the panel around
    // a dialog's button, or the button itself when it stands alone.
    struct Case { const char* scene; const char* path; const char* showFirst; };
    const Case cases[] = {
        {"Selection", "Canvas/NextButton", "Canvas/NextButton"},
        {"Selection", "Canvas/NotEnoughPanel/Dialog/FreeCoinsButton", "Canvas/NotEnoughPanel"},
        {"Selection", "Canvas/NotEnoughPanel/Dialog/CloseButton", "Canvas/NotEnoughPanel"},
        {"Selection", "Canvas/NoVideoPanel/Dialog/CloseButton", "Canvas/NoVideoPanel"},
        {"Selection", "Canvas/NoVideoPanel/Dialog/OkButton", "Canvas/NoVideoPanel"},
        {"ProductSelection", "Canvas/BuyButton", "Canvas/BuyButton"},
        {"ProductSelection", "Canvas/NextButton", "Canvas/NextButton"},
        {"Prepation", "Canvas/MixingPanel/NextButton", "Canvas/MixingPanel/NextButton"},
        {"Cooking", "Canvas/CookingPanel/Next", "Canvas/CookingPanel/Next"},
        {"MeetLayers", "Canvas/ToppingPanel/Next", "Canvas/ToppingPanel/Next"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.path);
        std::string scene = c.scene, reveal = c.showFirst;
        // A function rather than a ready world, so that TapAndCompare can start the scene itself;
        // it hands over ownership of a new world on every call.
        auto launch = [scene] {
            auto w = std::make_unique<HeadlessWorld>();
            w->engine.assetsFolder = std::string(PIZZA_SOURCE_DIR) + "/assets";
            RegisterGameScenes(w->engine);
            w->Load(scene);
            return w;
        };
        // Activates the object directly, so a case does not have to play up to the moment when the
        // game would show it.
        auto show = [reveal](HeadlessWorld& w) { ResolvePath(w.engine, reveal)->SetActive(true); };
        test::ButtonEffect effect = test::TapAndCompare(launch, c.path, show);
        // A failed ASSERT returns from the whole test, so the cases after it are not run.
        ASSERT_TRUE(effect.found);
        EXPECT_TRUE(effect.onTop) << "something else is drawn over it";
        EXPECT_TRUE(effect.sound) << "no tap sound";
        EXPECT_TRUE(effect.changed) << "a tap changes nothing the player sees";
    }
}

TEST(PizzaChainScenes, ThePrivacyPolicyIsATextThatScrollsInTheGame) {
    TempDir data;
    Launch run(data.path, "MainMenu");
    run.w.StepSeconds(1);
    run.w.Click("Canvas/PrivacyButton");
    run.w.Step();
    ASSERT_NE(run.At("Canvas/PrivacyPanel"), nullptr);
    EXPECT_TRUE(run.At("Canvas/PrivacyPanel")->activeSelf());
    EXPECT_TRUE(run.w.engine.recordingSystem().openedUrls.empty()) << "no address needed";
    GameObject* content = run.At("Canvas/PrivacyPanel/Panel/Policy/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->child(0)->GetComponent<Text>()->text, "Your privacy");
    std::string all;
    // Children without a Text are skipped. The lines are joined with a space, so a phrase that
    // wraps from one line to the next is found as well.
    for (auto& line : content->children())
        if (auto* t = line->GetComponent<Text>()) all += t->text + " ";
    EXPECT_NE(all.find("collects nothing"), std::string::npos);
    EXPECT_NE(all.find("test ads"), std::string::npos);
    // Longer than its window: a drag up shows more.
    float before = content->localPosition.y;
    // The finger moves 150 up, and the content has to follow by more than 50 for the policy to
    // count as scrollable.
    run.w.DragAlong({ScreenPointOf(*run.At("Canvas/PrivacyPanel/Panel/Policy")),
                     ScreenPointOf(*run.At("Canvas/PrivacyPanel/Panel/Policy")) + Vector2{0, 150}});
    run.w.StepSeconds(0.5);
    EXPECT_GT(content->localPosition.y, before + 50);
    run.w.Click("Canvas/PrivacyPanel/Panel/OkButton");
    EXPECT_FALSE(run.At("Canvas/PrivacyPanel")->activeSelf());
}

TEST(PizzaChainScenes, MoreGamesShowsTheCatalogueStripOnceAGrownUpLetsItThrough) {
    TempDir data;
    Launch run(data.path, "MainMenu");
    // Stands in for the grown-up: the gate below stores the action it is given, and nothing opens
    // until the test calls it.
    std::function<void()> letThrough;
    Application::SetUrlGate([&](const std::string&, std::function<void()> open) { letThrough = std::move(open); });
    run.w.StepSeconds(1);
    run.w.Click("Canvas/MoreGamesButton");
    run.w.Step();
    EXPECT_EQ(run.At("Canvas/MoreGamesPanel"), nullptr) << "nothing before the grown-up";
    ASSERT_TRUE(letThrough);
    letThrough();
    run.w.StepSeconds(1.5);  // the strip shows its first game a second in
    ASSERT_NE(run.At("Canvas/MoreGamesPanel"), nullptr);
    EXPECT_TRUE(run.At("Canvas/MoreGamesPanel")->activeSelf());
    auto* name = run.At("Canvas/MoreGamesPanel/Panel/PromotionStrip/Banner/Name")->GetComponent<Text>();
    EXPECT_FALSE(name->text.empty()) << "a packaged game is shown";
    // Even after the gate has let the action through, the catalogue stays inside the game and no
    // page is opened.
    EXPECT_TRUE(run.w.engine.recordingSystem().openedUrls.empty());
    // The gate refers to the local letThrough, so it is taken down before that variable goes away.
    Application::SetUrlGate(nullptr);
}

TEST(PizzaChainScenes, TheArcadeButtonOpensTheFrameMenu) {
    TempDir data;
    Launch run(data.path, "MainMenu");
    run.w.StepSeconds(1);
    run.w.Click("Canvas/ArcadeButton");
    run.w.Step(2);
    EXPECT_EQ(run.scene(), "MyMainMenu");
    // Reaching the menu is not enough: a failed load on the way would have left this message in
    // the log.
    EXPECT_EQ(run.w.log.Count("couldn't be loaded"), 0);
}

TEST(PizzaChainScenes, TheShopHoldsFourGroceriesAndSixVegetablesEachWithItsCounterpart) {
    TempDir data;
    Launch run(data.path, "ProductSelection");
    auto* shop = ProductSelectionManager::Instance();
    ASSERT_NE(shop, nullptr);
    std::map<ItemType, std::vector<std::string>> names;
    for (auto* item : run.w.engine.FindObjectsOfType<Item>()) {
        GameObject& go = item->gameObject();
        names[item->itemType].push_back(go.name);
        EXPECT_NE(go.GetComponent<BoxCollider2D>(), nullptr) << go.name;
        EXPECT_NE(go.GetComponent<Drag>(), nullptr) << go.name;
        const auto& counterparts = item->itemType == ItemType::Grocery ? shop->groceryItems : shop->vegetableItems;
        // Counting the matches catches both mistakes: 0 is a shelf item without a counterpart in
        // the list for its type, 2 a name used twice there.
        int matches = 0;
        for (auto& c : counterparts) matches += c->name == go.name;
        EXPECT_EQ(matches, 1) << go.name;
    }
    // A type with no items gets an empty list from the map's operator[], so it shows up here as a
    // size of 0.
    EXPECT_EQ(names[ItemType::Grocery].size(), 4u);
    EXPECT_EQ(names[ItemType::Vegetable].size(), 6u);
    GameObject* basket = run.At("Basket");
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(basket->tag, pizza_tags::kBasket);
    EXPECT_TRUE(basket->GetComponent<BoxCollider2D>()->isTrigger);
    ASSERT_NE(shop->scannerAnimator.get(), nullptr);
    EXPECT_TRUE(shop->scannerAnimator->HasState(pizza_states::kBarCodeMachine));
}

TEST(PizzaChainScenes, TheWholeShopIsPlayableByDragAndOneBuy) {
    TempDir data;
    Launch run(data.path, "ProductSelection");
    for (const char* n : {"Flour", "Oil", "Soda", "Cheese", "Tomato", "Onion", "Pepper", "Mushroom", "Olives", "Basil"})
        run.w.Drag(std::string("Shelves/") + n, "Basket");
    auto* shop = ProductSelectionManager::Instance();
    EXPECT_EQ(shop->groceryCount(), 4);
    EXPECT_EQ(shop->vegetableCount(), 6);
    // The whole string is compared, colour tag included, so this also checks that a finished line
    // turns green.
    EXPECT_EQ(run.At("Canvas/List/Groceries")->GetComponent<Text>()->text, "<color=#2e7d32>Groceries 4/4</color>");
    // The button is looked at before the counter goes up, so frames is the number of steps taken.
    // When the limit runs out it ends at 601, which fails the assertion after the loop.
    int frames = 0;
    while (!run.At("Canvas/BuyButton")->activeSelf() && frames++ < 600) run.w.Step();
    ASSERT_LT(frames, 600) << "the first item never reached the counter";
    auto* beep = run.At("ScanSound")->GetComponent<AudioSource>();
    // Read after the first item has reached the counter and before Buy, so the difference further
    // down holds just the beeps of the checkout: ten items, ten beeps.
    unsigned beeps = beep->playSerial();
    run.w.Click("Canvas/BuyButton");
    // Every item goes through the scanner by itself, each with its beep; Buy is not asked for again.
    frames = 0;
    // The limit is a minute of frames. Buy is checked after every step, because a button that came
    // back for a moment would be missed by one look at the end.
    while (!run.At("Canvas/NextButton")->activeSelf() && frames++ < 60 * 60) {
        run.w.Step();
        ASSERT_FALSE(run.At("Canvas/BuyButton")->activeSelf()) << "after " << shop->checkedOut() << " items";
    }
    ASSERT_LT(frames, 60 * 60);
    EXPECT_EQ(shop->checkedOut(), ProductSelectionManager::kBoughtItems);
    EXPECT_EQ(beep->playSerial() - beeps, 10u);
    // An empty scene under the next station's name: this test checks that the shop leads there,
    // not what the station contains.
    run.w.engine.RegisterScene("Prepation", [] {});
    run.w.Click("Canvas/NextButton");
    // Gives the loading screen time to finish; the scene changes after it, not on the click.
    run.w.StepSeconds(3.2);
    EXPECT_EQ(run.scene(), "Prepation");
}

// A tap while the items beep through hurries the rest.
TEST(PizzaChainScenes, ATapHurriesTheCheckout) {
    // Returns the number of frames from Buy to the Next button. Each call has its own folder and
    // its own world, so the plain run leaves nothing behind for the hurried one.
    auto checkoutFrames = [](bool tap) {
        TempDir data;
        Launch run(data.path, "ProductSelection");
        for (const char* n : {"Flour", "Oil", "Soda", "Cheese", "Tomato", "Onion", "Pepper", "Mushroom", "Olives", "Basil"})
            run.w.Drag(std::string("Shelves/") + n, "Basket");
        // Buy appears only once the first item is on the counter, so the click has to wait for it.
        for (int f = 0; f < 600 && !run.At("Canvas/BuyButton")->activeSelf(); ++f) run.w.Step();
        run.w.Click("Canvas/BuyButton");
        if (tap) run.w.Click("Canvas/List");
        int frames = 0;
        while (!run.At("Canvas/NextButton")->activeSelf() && frames++ < 60 * 60) run.w.Step();
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this lambda
        // returns an int.
        EXPECT_EQ(ProductSelectionManager::Instance()->hurried(), tap);
        return frames;
    };
    int plain = checkoutFrames(false), hurried = checkoutFrames(true);
    // Hurrying has to save more than half the time: if the plain run takes 1000 frames, the
    // hurried one must stay under 500.
    EXPECT_LT(hurried * 2, plain) << hurried << " frames hurried, " << plain << " not";
}

// The tip says what to do now: the basket first, then Buy, then Next.
TEST(PizzaChainScenes, TheShopTipsFollowTheSteps) {
    TempDir data;
    Launch run(data.path, "ProductSelection");
    auto* tutorial = run.At("Canvas/Tutorial")->GetComponent<GameTutorial>();
    // The number matches the tip's object, so waiting for message 1 goes with Msg1, and so on.
    EXPECT_EQ(tutorial->waitingMessage(), 1);
    for (const char* n : {"Flour", "Oil", "Soda", "Cheese", "Tomato", "Onion", "Pepper", "Mushroom", "Olives", "Basil"})
        run.w.Drag(std::string("Shelves/") + n, "Basket");
    run.w.StepSeconds(3.2);
    EXPECT_EQ(tutorial->waitingMessage(), 2);
    EXPECT_EQ(run.At("Canvas/Tutorial/MsgPanel/Msg2")->activeSelf(), true);
    for (int f = 0; f < 600 && !run.At("Canvas/BuyButton")->activeSelf(); ++f) run.w.Step();
    run.w.Click("Canvas/BuyButton");
    for (int f = 0; f < 3600 && !run.At("Canvas/NextButton")->activeSelf(); ++f) run.w.Step();
    run.w.StepSeconds(3.2);
    // With the Next button showing, the tutorial has moved from message 2 to message 4; message 3
    // is not looked at here.
    EXPECT_EQ(tutorial->waitingMessage(), 4);
    EXPECT_EQ(run.At("Canvas/Tutorial/MsgPanel/Msg4")->activeSelf(), true);
}

// Every pizza screen has a house button that asks first; Escape closes the
// question again; a yes goes home through the loading screen.
TEST(PizzaChainScenes, HomeFromEveryPizzaScreenAsksAndGoesHome) {
    for (const char* name : {"Selection", "ProductSelection", "Prepation", "Cooking", "MeetLayers"}) {
        SCOPED_TRACE(name);
        // A new folder and a new world for every screen, so the visit to one cannot change what
        // the next one shows.
        TempDir data;
        Launch run(data.path, name);
        run.w.StepSeconds(1);
        GameObject* ask = run.At("Canvas/HomePanel");
        ASSERT_NE(ask, nullptr);
        EXPECT_FALSE(ask->activeSelf());
        // GraphicAt gives the graphic that is drawn on top at that point, so a panel lying over
        // the house would be named here instead of the button.
        Graphic* top = run.w.engine.GraphicAt(ScreenPointOf(*run.At("Canvas/HomeButton")));
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->gameObject().name, "HomeButton") << "nothing covers the house";
        run.w.Click("Canvas/HomeButton");
        EXPECT_TRUE(ask->activeSelf());
        run.w.Click("Canvas/HomePanel/Dialog/Stay");
        EXPECT_FALSE(ask->activeSelf());
        EXPECT_EQ(run.scene(), name);

        // Escape and the phone's back key close the question, and only it
        // (going back a screen with none open is tests/e2e/pizza_promises.sh).
        GameObject* back = run.At("Canvas/BackPanel");
        ASSERT_NE(back, nullptr);
        for (const char* key : {"escape", "ac back"}) {
            SCOPED_TRACE(key);
            run.w.Click("Canvas/HomeButton");
            ASSERT_TRUE(ask->activeSelf());
            // The key is only queued here; the Step after it lets the game act on it.
            run.w.engine.QueueKeyUp(key);
            run.w.Step();
            EXPECT_FALSE(ask->activeSelf());
            EXPECT_FALSE(back->activeSelf());
            EXPECT_FALSE(run.At("Canvas/LoadingPanel")->activeSelf());
            EXPECT_EQ(run.scene(), name);
        }

        run.w.Click("Canvas/HomeButton");
        run.w.Click("Canvas/HomePanel/Dialog/GoHome");
        EXPECT_FALSE(ask->activeSelf());
        EXPECT_TRUE(run.At("Canvas/LoadingPanel")->activeSelf());
        // The question is already closed and the loading screen is up, so this key must not start
        // anything new.
        run.w.engine.QueueKeyUp("escape");
        run.w.Step();
        EXPECT_FALSE(ask->activeSelf()) << "nothing to ask once on the way";
        EXPECT_FALSE(back->activeSelf()) << "nor a step back";
        // After this the old scene is gone, and with it the objects that ask and back point to, so
        // neither is used again.
        run.w.StepSeconds(3.2);
        EXPECT_EQ(run.scene(), "MainMenu");
    }
}

// A kind opened by a video is watched, not bought: the question and its button say so.
TEST(PizzaChainScenes, TheBuyQuestionSaysWatchForAVideoAndBuyForCoins) {
    TempDir data;
    Launch run(data.path, "Selection");
    struct Case {
        const char* kind;
        const char* title;
        const char* word;
    };
    // Both kinds are opened in the same run and use the same panel, so the second pass also shows
    // that the words are set anew and not left over from the first.
    for (const Case& c : {Case{"Canvas/Kinds/Kind4", "Get this pizza?", "Watch"},
                          Case{"Canvas/Kinds/Kind5", "Buy this pizza?", "Buy"}}) {
        SCOPED_TRACE(c.kind);
        run.w.Click(c.kind);
        ASSERT_TRUE(run.At("Canvas/BuyPanel")->activeSelf());
        EXPECT_EQ(run.At("Canvas/BuyPanel/Dialog/Heading")->GetComponent<Text>()->text, c.title);
        EXPECT_EQ(run.At("Canvas/BuyPanel/Dialog/BuyButton")->GetComponentInChildren<Text>()->text, c.word);
        run.w.Click("Canvas/BuyPanel/Dialog/CloseButton");
        EXPECT_FALSE(run.At("Canvas/BuyPanel")->activeSelf());
    }
}

TEST(PizzaChainScenes, EscapeClosesTheDialogOnTopFirst) {
    TempDir data;
    Launch run(data.path, "Selection");
    run.w.Click("Canvas/Kinds/Kind5");  // buying asks first
    ASSERT_TRUE(run.At("Canvas/BuyPanel")->activeSelf());
    run.w.engine.QueueKeyUp("escape");
    run.w.Step();
    EXPECT_FALSE(run.At("Canvas/BuyPanel")->activeSelf());
    run.w.Click("Canvas/Kinds/Kind5");
    run.w.Click("Canvas/BuyPanel/Dialog/BuyButton");  // too few coins
    ASSERT_TRUE(run.At("Canvas/NotEnoughPanel")->activeSelf());
    // Two panels are now open, one over the other, so it takes two presses of Escape: the first
    // closes the video note, the second the coins dialog.
    run.w.Click("Canvas/NotEnoughPanel/Dialog/FreeCoinsButton");  // and no video over it
    ASSERT_TRUE(run.At("Canvas/NoVideoPanel")->activeSelf());
    run.w.engine.QueueKeyUp("escape");
    run.w.Step();
    EXPECT_FALSE(run.At("Canvas/NoVideoPanel")->activeSelf());
    EXPECT_TRUE(run.At("Canvas/NotEnoughPanel")->activeSelf());
    run.w.engine.QueueKeyUp("escape");
    run.w.Step();
    EXPECT_FALSE(run.At("Canvas/NotEnoughPanel")->activeSelf());
    // The last Escape is used up by the dialog and does not go on to open the question about going
    // home.
    EXPECT_FALSE(run.At("Canvas/HomePanel")->activeSelf());
    EXPECT_EQ(run.scene(), "Selection");
}

// The pizza menu's settings: the arcade's switches, saved, followed by every
// sound; the hint hand; the consent answer only past the grown-up gate.
TEST(PizzaChainScenes, TheMenuSettingsSwitchSoundMusicTheHandAndConsent) {
    TempDir data;
    Launch run(data.path, "MainMenu");
    run.w.StepSeconds(1);
    run.w.Click("Canvas/SettingsButton");
    ASSERT_TRUE(run.At("Canvas/SettingsPanel")->activeSelf());
    const std::string p = "Canvas/SettingsPanel/Dialog/";
    EXPECT_TRUE(run.At(p + "SoundButton/On")->activeSelf());
    run.w.Click(p + "SoundButton");
    EXPECT_FALSE(SaveData::Instance().isSound);
    EXPECT_TRUE(run.At(p + "SoundButton/Off")->activeSelf());
    EXPECT_FALSE(run.At(p + "SoundButton/On")->activeSelf());
    // Two sources, one for each switch: turning the sound off has to silence Sfx and leave Music
    // audible until its own switch is pressed.
    auto* sfx = run.At("Sfx")->GetComponent<AudioSource>();
    auto* music = run.At("Music")->GetComponent<AudioSource>();
    EXPECT_FALSE(AudioListener::Audible(*sfx));
    EXPECT_TRUE(AudioListener::Audible(*music));
    run.w.Click(p + "MusicButton/Off");  // the pill flips it as well
    EXPECT_FALSE(SaveData::Instance().isMusic);
    EXPECT_FALSE(AudioListener::Audible(*music));
    {
        std::string text, error;
        // Reads the file from disk while the game is still running, so the switches must have been
        // saved when they were pressed and not on leaving.
        ASSERT_TRUE(Files::ReadAllText(Vorn_SaveLoad::filePath(), text, error));
        auto saved = nlohmann::ordered_json::parse(text);
        // The default is true, so a key missing from the file fails the check just as a wrong
        // value does.
        EXPECT_FALSE(saved.value("isSound", true));
        EXPECT_FALSE(saved.value("isMusic", true));
    }
    // Pressed twice: off, then on again.
    run.w.Click(p + "HintButton");
    EXPECT_FALSE(HintHand::Enabled());
    run.w.Click(p + "HintButton");
    EXPECT_TRUE(HintHand::Enabled());

    // The answer is remembered instead of assumed, since the point is that the click alone does
    // not change it, whatever it was.
    bool accepted = PlayerPrefs::GetInt(settings_keys::kIsFirstTime, 0) == 1;
    run.w.Click(p + "ConsentButton");
    EXPECT_EQ(PlayerPrefs::GetInt(settings_keys::kIsFirstTime, 0) == 1, accepted) << "not without a grown-up";
    ASSERT_NE(run.At("GrownUpGate"), nullptr);
    run.w.engine.QueueKeyUp("escape");  // Escape closes the gate first, and changes nothing
    run.w.Step(2);
    // The closed gate is removed, not hidden, so it is looked for as nullptr, while the settings
    // panel stays in the scene and has its flag checked.
    EXPECT_EQ(run.At("GrownUpGate"), nullptr);
    EXPECT_TRUE(run.At("Canvas/SettingsPanel")->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(settings_keys::kIsFirstTime, 0) == 1, accepted);
    // With the gate gone, the same key now reaches the settings panel.
    run.w.engine.QueueKeyUp("escape");
    run.w.Step();
    EXPECT_FALSE(run.At("Canvas/SettingsPanel")->activeSelf());
    // Pressing the hint button stored a choice; removing the key keeps it from reaching later
    // tests.
    PlayerPrefs::DeleteKey(settings_keys::kHintHand);
}

// A page that could not be opened is told to the grown-up, once, and Escape or OK closes the note.
TEST(PizzaChainScenes, AFailedLinkShowsANoteThatClosesAgain) {
    TempDir data;
    Launch run(data.path, "MainMenu");
    parts::ShowLinkNotice("https://example.com/privacy");
    parts::ShowLinkNotice("https://example.com/privacy");
    run.w.Step();
    ASSERT_NE(run.At("LinkNotice/Panel/OkButton"), nullptr);
    // The #2 asks for a second object of the same name, which the second call above would have
    // made if a note did not hold off another.
    EXPECT_EQ(run.At("LinkNotice#2"), nullptr) << "one note at a time";
    Graphic* top = run.w.engine.GraphicAt(ScreenPointOf(*run.At("LinkNotice/Panel/OkButton")));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject().name, "OkButton");
    run.w.engine.QueueKeyUp("escape");
    run.w.Step(2);
    EXPECT_EQ(run.At("LinkNotice"), nullptr);
    // On this menu a free Escape opens the quit question, so a closed QuitPanel shows that the
    // note kept the key to itself.
    EXPECT_FALSE(run.At("Canvas/QuitPanel")->activeSelf()) << "Escape closed the note only";
    // Closing one note must not block the next: it opens again and this time goes away by its
    // button.
    parts::ShowLinkNotice("https://example.com/privacy");
    run.w.Step();
    run.w.Click("LinkNotice/Panel/OkButton");
    run.w.Step();
    EXPECT_EQ(run.At("LinkNotice"), nullptr);
}

TEST(PizzaChainScenes, QuitOnThePizzaMenuAsksFirst) {
    TempDir data;
    Launch run(data.path, "MainMenu");
    run.w.StepSeconds(1);
    // The recording system counts quit calls instead of ending the program, so the test runs on
    // after a yes. The count is compared with its value at the start.
    int quits = run.w.engine.recordingSystem().quitCalls;
    run.w.Click("Canvas/QuitButton");
    ASSERT_TRUE(run.At("Canvas/QuitPanel")->activeSelf());
    run.w.Click("Canvas/QuitPanel/Dialog/NoButton");
    EXPECT_FALSE(run.At("Canvas/QuitPanel")->activeSelf());
    EXPECT_EQ(run.w.engine.recordingSystem().quitCalls, quits);
    run.w.engine.QueueKeyUp("escape");
    run.w.Step();
    ASSERT_TRUE(run.At("Canvas/QuitPanel")->activeSelf()) << "Escape on the menu asks to leave";
    run.w.Click("Canvas/QuitPanel/Dialog/YesButton");
    EXPECT_EQ(run.w.engine.recordingSystem().quitCalls, quits + 1);
}

// A child who waits in the shop gets the words at once and, after 5 s, the
// hand: it starts at something still on the shelves, never at a used one.
TEST(PizzaChainScenes, TheShopHintsAtTheNextThingToDrag) {
    TempDir data;
    Launch run(data.path, "ProductSelection");
    EXPECT_TRUE(run.At("Canvas/Tutorial/MsgPanel/Msg1")->activeInHierarchy());
    GameObject* hand = run.At("HintHand");
    // Four seconds are still inside the wait of five; with the 1.5 below the total is 5.5, just
    // past it.
    run.w.StepSeconds(4);
    EXPECT_FALSE(hand->activeSelf());
    run.w.StepSeconds(1.5);
    ASSERT_TRUE(hand->activeSelf());
    auto* hint = run.At("Hint")->GetComponent<HintHand>();
    const HintHand::Cue* first = hint->NextCue();
    ASSERT_TRUE(first && first->item && first->target);
    EXPECT_EQ(first->target->name, "Basket");
    // The name is copied before the drag, because the cue changes once its item is in the basket.
    std::string firstName = first->item->name;
    run.w.Drag("Shelves/" + firstName, "Basket");
    EXPECT_FALSE(hand->activeSelf()) << "a touch puts the hand away";
    ASSERT_TRUE(hint->NextCue());
    // The item just used must not be pointed at again.
    EXPECT_NE(hint->NextCue()->item->name, firstName);
}

// On the menu and the pizza choice the hand taps the next button to press.
TEST(PizzaChainScenes, TheMenuAndThePizzaChoicePointAtTheNextTap) {
    const struct { const char* scene; const char* pointedAt; } cases[] = {
        {"MainMenu", "PlayButton"},
        {"Selection", "Kind1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        TempDir data;
        Launch run(data.path, c.scene);
        // Just past the five seconds of waiting after which the hand comes out.
        run.w.StepSeconds(5.5);
        // On these two screens the hand and its component sit under HintCanvas, while in the shop
        // the hand is HintHand and the component is on Hint.
        GameObject* hand = run.At("HintCanvas/Hand");
        ASSERT_TRUE(hand && hand->activeSelf());
        const HintHand::Cue* cue = run.At("HintCanvas")->GetComponent<HintHand>()->NextCue();
        ASSERT_TRUE(cue && cue->item);
        EXPECT_EQ(cue->item->name, c.pointedAt);
    }
}

TEST(PizzaChainScenes, AKindBoughtWithCoinsStaysOpenAfterARestart) {
    // Declared outside the block below, so the folder outlives the first Launch and the second one
    // finds what was saved.
    TempDir data;
    {
        Launch run(data.path, "Selection");
        // Exactly the price, the tightest case that still works: 300 - 300 leaves 0, which the
        // label shows as 000.
        SaveData::Instance().Coins = 300;
        run.w.Click("Canvas/Kinds/Kind3");  // Veggie, 300 coins
        // Nothing is spent before the child says buy.
        EXPECT_EQ(run.At("Canvas/Coins/Amount")->GetComponent<Text>()->text, "300");
        ASSERT_TRUE(run.At("Canvas/BuyPanel")->activeSelf());
        EXPECT_EQ(run.At("Canvas/BuyPanel/Dialog/Price/Amount")->GetComponent<Text>()->text, "300");
        run.w.Click("Canvas/BuyPanel/Dialog/BuyButton");
        EXPECT_EQ(run.At("Canvas/Coins/Amount")->GetComponent<Text>()->text, "000");
        EXPECT_FALSE(run.At("Canvas/Kinds/Kind3/Lock")->activeSelf());
        EXPECT_TRUE(run.At("Canvas/NextButton")->activeSelf());
        // The index counts from 0, so Kind3 is 2.
        EXPECT_EQ(GameManager::Instance().pizzaIndex, 2);
    }
    // The first world has ended by now, so an open Kind3 can only come from what was saved in the
    // folder.
    Launch again(data.path, "Selection");
    EXPECT_FALSE(again.At("Canvas/Kinds/Kind3/Lock")->activeSelf());
    EXPECT_FALSE(again.At("Canvas/Kinds/Kind3/Price")->activeSelf());
    // The other kinds must be unchanged: Kind5 still has its price, and Kind6 still asks for a
    // video and shows no price.
    EXPECT_TRUE(again.At("Canvas/Kinds/Kind5/Price")->activeSelf());
    EXPECT_TRUE(again.At("Canvas/Kinds/Kind6/Video")->activeSelf());
    EXPECT_FALSE(again.At("Canvas/Kinds/Kind6/Price")->activeSelf());
}

TEST(PizzaChainScenes, TooFewCoinsOpenTheDialogAndItsButtonsCloseIt) {
    TempDir data;
    Launch run(data.path, "Selection");
    run.w.Click("Canvas/Kinds/Kind5");  // Mushroom, 800 coins
    run.w.Click("Canvas/BuyPanel/Dialog/BuyButton");
    ASSERT_TRUE(run.At("Canvas/NotEnoughPanel")->activeSelf());
    // No video is ready in a test world: free coins says so over the dialog.
    run.w.Click("Canvas/NotEnoughPanel/Dialog/FreeCoinsButton");
    EXPECT_TRUE(run.At("Canvas/NoVideoPanel")->activeSelf());
    // The note lies over the coins dialog, so it is closed first; the dialog under it must still
    // be there for the next click.
    run.w.Click("Canvas/NoVideoPanel/Dialog/OkButton");
    EXPECT_FALSE(run.At("Canvas/NoVideoPanel")->activeSelf());
    run.w.Click("Canvas/NotEnoughPanel/Dialog/CloseButton");
    EXPECT_FALSE(run.At("Canvas/NotEnoughPanel")->activeSelf());
    // The refused purchase of 800 must not push the balance below 0, and asking for free coins
    // without a video must not add to it.
    EXPECT_EQ(SaveData::Instance().Coins, 0);
}

}  // namespace
