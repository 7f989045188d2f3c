/*
 * Plays the pizza stations in a headless world, from the dough in Prepation through the sauce in
 * Cooking to the toppings, oven and table in MeetLayers, and on to MainMenu. Each test starts its
 * scenes afresh through Station, finds objects by their path, drags and clicks them, then waits
 * for what should appear. The tests go no further than the change of scene, so the next station is
 * tested from its own start. Paths, sprite names and timings are written out here and must change
 * together with the scenes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/BgSoundController.h"
#include "pizza/HintHand.h"
#include "pizza/MeetLayers.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/scene/Animation.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "scenes/GameScenes.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/SettingsKeys.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"
#include "support/SaveFile.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

// One station started on its own, played only through the pointer.
struct Station {
    // The pizza index goes into the shared GameManager before the load, so the scene already finds
    // it when it starts. Because it is written every time, a station made without a kind gets 0
    // and not the index an earlier one left. The assets folder and the scene registration must
    // also come before Load; the last Step gives the scene one frame before the test looks at it.
    explicit Station(const std::string& scene, int kind = 0) {
        GameManager::Instance().pizzaIndex = kind;
        w.engine.assetsFolder = std::string(PIZZA_SOURCE_DIR) + "/assets";
        RegisterGameScenes(w.engine);
        w.Load(scene);
        w.Step();
    }
    std::string scene() const { return SceneManager::ActiveSceneName(); }
    GameObject* At(const std::string& path) const { return ResolvePath(w.engine, path); }
    // An object counts as shown only if all its parents are active too. A path that leads to
    // nothing gives false, the same as a hidden object.
    bool Shown(const std::string& path) const {
        GameObject* g = At(path);
        return g && g->activeInHierarchy();
    }
    // The seconds are an upper limit: the wait ends as soon as the object shows, and false means
    // the time ran out.
    bool WaitShown(const std::string& path, double seconds = 8) {
        return w.StepUntil([&] { return Shown(path); }, seconds);
    }
    bool WaitScene(const std::string& name, double seconds = 5) {
        return w.StepUntil([&] { return scene() == name; }, seconds);
    }
    HeadlessWorld w;
};

// A state's length, as the player sees it: playing just before, done just after.
void ExpectState(Station& s, const std::string& path, const std::string& state, float length) {
    SCOPED_TRACE(path + " " + state);
    GameObject* go = s.At(path);
    ASSERT_NE(go, nullptr);
    auto* anim = go->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->HasState(state));
    go->SetActive(true);
    anim->Play(state);
    // Counts 60 frames to a second. A state of 2.5 seconds is 150 frames: after 149 it must still
    // play, and after 152 it must be done, which leaves a little room for rounding.
    int frames = int(length * 60);
    s.w.Step(frames - 1);
    EXPECT_TRUE(anim->isPlaying());
    s.w.Step(3);
    EXPECT_FALSE(anim->isPlaying());
    // Hidden again so that this animation is not left showing while the next state of the same
    // station is measured.
    go->SetActive(false);
}

}  // namespace

// Each station has its own block, so the first world is gone before the second is built.
TEST(StationScenes, TheAnimationStatesCarryTheirNamesAndLengths) {
    {
        Station s("Prepation");
        struct Row { const char* path; const char* state; float length; };
        for (Row r : {Row{"Canvas/MixingPanel/PourFlour", "pourFlour", 4}, Row{"Canvas/MixingPanel/PourWater", "waterDroping", 4},
                      Row{"Canvas/MixingPanel/PourOil", "oilDroaping", 4}, Row{"Canvas/MixingPanel/PourSoda", "pourSoda", 2.5f},
                      Row{"Canvas/MixingPanel/Stirring", "layerMixing", 3}})
            ExpectState(s, r.path, r.state, r.length);
        // ExpectState switches on only the object itself, so the panel around it has to be active
        // first.
        s.At("Canvas/RollingPanel")->SetActive(true);
        ExpectState(s, "Canvas/RollingPanel/Rolling", "doughRolling", 3);
        ExpectState(s, "Canvas/RollingPanel/Cutting", "doughCutting", 0.1f);
    }
    {
        Station s("Cooking");
        struct Row { const char* path; const char* state; float length; };
        for (Row r : {Row{"Lighting", "stoveOn", 0.2f}, Row{"PourOil", "pourOil", 3}, Row{"PourOnion", "pourOnion", 0.5f},
                      Row{"PourTomato", "pourTomatos", 0.5f}, Row{"PourChilli", "pourChilli", 0.5f},
                      Row{"PourSoda", "pourSoda", 2.5f}, Row{"Stirring", "MixingLayers", 8}})
            ExpectState(s, std::string("Canvas/CookingPanel/") + r.path, r.state, r.length);
    }
}

TEST(StationScenes, TheDropTargetsCarryTheirTags) {
    struct Row { const char* scene; const char* path; const char* tag; };
    // Tags are compared letter for letter and need not match the object's name: SauceLayer carries
    // SauseLayer and SpreadSpoon carries Spoon. Every row opens a fresh station, even for the same
    // scene.
    for (Row r : {Row{"Prepation", "Canvas/MixingPanel/Bowl", "Bowl"}, Row{"Prepation", "Canvas/RollingPanel/Dough", "Dough"},
                  Row{"Prepation", "Canvas/RollingPanel/DoughLayer", "DoughLayer"},
                  Row{"Cooking", "Canvas/CookingPanel/Pan", "Pan"},
                  Row{"Cooking", "Canvas/LayeringScreen/SauceLayer", "SauseLayer"},
                  Row{"Cooking", "Canvas/LayeringScreen/SpreadSpoon", "Spoon"}}) {
        Station s(r.scene);
        ASSERT_NE(s.At(r.path), nullptr) << r.path;
        EXPECT_EQ(s.At(r.path)->tag, r.tag) << r.path;
    }
}

TEST(StationScenes, TheDoughIsMadeByDragsAndTheStationLeadsToCooking) {
    // Kind 1 is what brings the pepperoni cutter and dough art checked further down.
    Station s("Prepation", 1);
    const char* items[] = {"Flour", "WaterJug", "OilBottle", "SodaBottle", "Spoon"};
    for (const char* item : items) {
        std::string path = std::string("Canvas/MixingPanel/") + item;
        // The default limit of 8 seconds leaves room for a pour of 4 seconds before the next item
        // is offered.
        ASSERT_TRUE(s.WaitShown(path)) << item;
        s.w.Drag(path, "Canvas/MixingPanel/Bowl");
        // There is no wait here, so the item has to disappear with the drop itself and not after
        // its pour.
        EXPECT_FALSE(s.Shown(path)) << item << " is used up";
    }
    for (const char* layer : {"FlourLayer", "WaterLayer", "OilLayer", "SodaLayer"})
        EXPECT_TRUE(s.Shown(std::string("Canvas/MixingPanel/") + layer)) << layer;
    ASSERT_TRUE(s.WaitShown("Canvas/MixingPanel/NextButton"));
    EXPECT_TRUE(s.Shown("Canvas/MixingPanel/MixedDough"));
    s.w.Click("Canvas/MixingPanel/NextButton");
    ASSERT_TRUE(s.Shown("Canvas/RollingPanel"));
    s.w.Drag("Canvas/RollingPanel/Roller", "Canvas/RollingPanel/Dough");
    ASSERT_TRUE(s.WaitShown("Canvas/RollingPanel/Cutter"));
    EXPECT_FALSE(s.Shown("Canvas/MixingPanel"));
    EXPECT_EQ(s.At("Canvas/RollingPanel/Cutter")->GetComponent<Image>()->sprite.name, "art/pizza_pepperoni_cutter");
    s.w.Drag("Canvas/RollingPanel/Cutter", "Canvas/RollingPanel/DoughLayer");
    ASSERT_TRUE(s.WaitShown("Canvas/RollingPanel/NextScene"));
    EXPECT_EQ(s.At("Canvas/RollingPanel/CutLayer")->GetComponent<Image>()->sprite.name, "art/pizza_pepperoni_dough");
    s.w.Click("Canvas/RollingPanel/NextScene");
    EXPECT_TRUE(s.WaitScene("Cooking", 4));
}

TEST(StationScenes, TheSauceTakesThirtyFourStrokesAndTheStationLeadsToTheToppings) {
    Station s("Cooking");
    s.w.Click("Canvas/CookingPanel/StoveButton");
    for (const char* item : {"OilBottle", "OnionBowl", "TomatoBowl", "ChilliBowl", "SodaBottle", "Spoon"}) {
        std::string path = std::string("Canvas/CookingPanel/") + item;
        ASSERT_TRUE(s.WaitShown(path)) << item;
        s.w.Drag(path, "Canvas/CookingPanel/Pan");
    }
    ASSERT_TRUE(s.WaitShown("Canvas/CookingPanel/Mixture1", 3));
    // Stirring alone lasts 8 seconds, so this wait needs more than that.
    ASSERT_TRUE(s.WaitShown("Canvas/CookingPanel/Next", 10));
    EXPECT_TRUE(s.Shown("Canvas/CookingPanel/Mixture3"));
    s.w.Click("Canvas/CookingPanel/Next");
    auto* sauce = s.At("Canvas/LayeringScreen/SauceLayer")->GetComponent<Image>();
    EXPECT_EQ(sauce->color.a, 0);
    for (int stroke = 1; stroke <= 33; ++stroke) s.w.Drag("Canvas/LayeringScreen/SpreadSpoon", "Canvas/LayeringScreen/SauceLayer");
    // Each stroke adds 0.03 to the alpha: 33 strokes give 0.99, and the 34th passes 1. The
    // tolerance is narrow enough to notice one stroke too few, which would give 0.96.
    EXPECT_NEAR(sauce->color.a, 0.99f, 0.005f);
    // Gives the button the same second it is allowed after the last stroke, so one that merely
    // comes late is caught here.
    s.w.StepSeconds(1);
    EXPECT_FALSE(s.Shown("Canvas/LayeringScreen/NextScene")) << "33 strokes are not enough";
    s.w.Drag("Canvas/LayeringScreen/SpreadSpoon", "Canvas/LayeringScreen/SauceLayer");
    EXPECT_FALSE(s.Shown("Canvas/LayeringScreen/SpreadSpoon"));
    ASSERT_TRUE(s.WaitShown("Canvas/LayeringScreen/NextScene", 1));
    s.w.Click("Canvas/LayeringScreen/NextScene");
    EXPECT_TRUE(s.WaitScene("MeetLayers", 4));
}

TEST(StationScenes, TheToppingsGoOnThePizzaIsEatenAndTheCoinsAreSaved) {
    Station s("MeetLayers");
    const char* buttons[] = {"CheeseButton", "OlivesButton", "MeatButton", "CapsicumButton"};
    for (const char* b : buttons) {
        std::string path = std::string("Canvas/ToppingPanel/Scroller/") + b;
        auto* button = s.At(path)->GetComponent<Button>();
        ASSERT_TRUE(button->interactable) << b;
        // Presses until the button runs out. The limit of 12 ends the loop for a button that never
        // does, and the check below then fails.
        for (int press = 0; press < 12 && button->interactable; ++press) s.w.Click(path);
        EXPECT_FALSE(button->interactable) << b;
    }
    ASSERT_TRUE(s.Shown("Canvas/ToppingPanel/Next"));
    EXPECT_TRUE(s.Shown("Canvas/ToppingPanel/Cheese8"));
    s.w.Click("Canvas/ToppingPanel/Next");
    s.w.Click("Canvas/OvenPanel/CloseOven");
    EXPECT_TRUE(s.Shown("Canvas/OvenPanel/ClosedOven"));
    s.w.Click("Canvas/OvenPanel/LoadServe");
    ASSERT_TRUE(s.Shown("ServePanel"));
    for (int i = 1; i <= 10; ++i) s.w.Click("ServePanel/Bites/Spot" + std::to_string(i));
    s.w.Click("ServePanel/Bites");  // the pizza is gone: nothing left to bite
    // Read while the panel may still be hidden: the path finds inactive objects too, and the text
    // must be set by the last bite, before the panel appears.
    EXPECT_EQ(s.At("Canvas/LevelComplete/Panel/Reward")->GetComponent<Text>()->text, "You Got 300 Coins!");
    ASSERT_TRUE(s.WaitShown("Canvas/LevelComplete", 2.5));
    ASSERT_TRUE(s.w.StepUntil([&] { return pz::test::SavedCoins() == 300; }, 3));
    EXPECT_EQ(s.At("Canvas/LevelComplete/Panel/Coins/Amount")->GetComponent<Text>()->text, "300");
    // Time for a second payout to reach the save, which would raise the total above 300.
    s.w.StepSeconds(3);
    EXPECT_EQ(pz::test::SavedCoins(), 300) << "one pizza finishes once";
    s.w.Click("Canvas/LevelComplete/Panel/Home");
    EXPECT_TRUE(s.WaitScene("MainMenu", 4));
}

// The child's own pizza: what was laid is what bakes and is served, piece by piece.
TEST(StationScenes, TheLaidToppingsAreTheOnesInTheOvenAndOnTheTable) {
    Station s("MeetLayers");
    for (int press = 0; press < 3; ++press) s.w.Click("Canvas/ToppingPanel/Scroller/CheeseButton");
    // Switched on by hand, as only three cheeses are laid here and the other toppings are left
    // untouched.
    s.At("Canvas/ToppingPanel/Next")->SetActive(true);
    s.w.Click("Canvas/ToppingPanel/Next");
    const std::string oven = "Canvas/OvenPanel/OpenOven/OvenToppings/";
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        // Three presses lay Cheese1 to Cheese3, so 4 to 8 must stay hidden.
        EXPECT_EQ(s.Shown(oven + "Cheese" + std::to_string(i)), i <= 3);
    }
    EXPECT_FALSE(s.Shown(oven + "Olive1"));
    s.w.Click("Canvas/OvenPanel/CloseOven");
    s.w.Click("Canvas/OvenPanel/LoadServe");
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.Shown("ServePanel/Pizza/Cheese" + std::to_string(i)), i <= 3);
    }
    // Laid on the board where it lies on the table, and baked: not the raw colour.
    GameObject* onBoard = s.At("Canvas/ToppingPanel/Cheese2");
    GameObject* served = s.At("ServePanel/Pizza/Cheese2");
    // The board and the table lie in different places, so each piece is measured from the middle
    // of its own pizza.
    Vector3 boardOffset = onBoard->position() - s.At("Canvas/ToppingPanel/CutLayer")->position();
    Vector3 tableOffset = served->position() - s.At("ServePanel/Pizza")->position();
    EXPECT_NEAR(boardOffset.x, tableOffset.x, 0.5f);
    EXPECT_NEAR(boardOffset.y, tableOffset.y, 0.5f);
    auto* piece = served->GetComponent<SpriteRenderer>();
    EXPECT_EQ(piece->maskInteraction, MaskInteraction::VisibleOutsideMask) << "bites cut the toppings too";
    EXPECT_EQ(piece->sprite.name, "art/topping_cheese_melted");
    EXPECT_EQ(s.At("ServePanel/Pizza/Crust")->GetComponent<SpriteRenderer>()->sprite.name, "art/pizza_margherita_crust");
}

// Any tap on the pizza bites where it lands, the middle too; a tap on the
// plate's rim does not; the tenth leaves the plate with crumbs.
TEST(StationScenes, ABiteLandsWhereThePizzaIsTappedAndTheTenthLeavesCrumbs) {
    Station s("MeetLayers");
    auto* meet = MeetLayers::Instance();
    ASSERT_NE(meet, nullptr);
    // Goes straight to the table, past the toppings and the oven. The step after it lets the serve
    // panel take its place before screen points are read from it.
    meet->LoadServe();
    s.w.Step();
    GameObject* pizza = s.At("ServePanel/Pizza");
    Vector2 middle = ScreenPointOf(*s.At("ServePanel/Bites"));
    // 195 both ways is about 276 from the middle, so the point can lie in a square area and still
    // miss the round pizza.
    s.w.Press(middle + Vector2{195, 195});  // the corner of the bite area, off the round pizza
    s.w.Release();
    EXPECT_EQ(meet->bitesTaken(), 0);
    s.w.Press(middle);
    s.w.Release();
    ASSERT_EQ(meet->bitesTaken(), 1);
    auto* first = s.At("ServePanel/BiteMarks/Bite1")->GetComponent<SpriteMask>();
    EXPECT_TRUE(first->enabled());
    EXPECT_LT((first->gameObject().position() - s.At("ServePanel/Bites")->position()).xy().Length(), 1);
    EXPECT_FALSE(s.At("ServePanel/BiteMarks/Bite2")->GetComponent<SpriteMask>()->enabled());
    s.w.Press(middle + Vector2{-60, 40});
    s.w.Release();
    EXPECT_EQ(meet->bitesTaken(), 2);
    // A press 60 to the left must put the mark 60 to the left in the scene, so a screen point and
    // a scene unit are the same size here.
    EXPECT_NEAR(s.At("ServePanel/BiteMarks/Bite2")->position().x - pizza->position().x, -60, 1);
    for (int i = 3; i <= 9; ++i) {
        // The offsets run from -20 to 40. At i = 5 the offset is 0, where the first bite already
        // is, and that press must count as well.
        s.w.Press(middle + Vector2{float(i * 10 - 50), 0});
        s.w.Release();
    }
    EXPECT_EQ(meet->bitesTaken(), 9);
    EXPECT_TRUE(pizza->activeSelf());
    EXPECT_FALSE(s.Shown("ServePanel/Crumbs"));
    s.w.Press(middle);
    s.w.Release();
    EXPECT_EQ(meet->bitesTaken(), 10);
    EXPECT_FALSE(pizza->activeSelf()) << "nothing of the pizza is left";
    EXPECT_TRUE(s.Shown("ServePanel/Crumbs"));
    // With the collider off, the empty plate takes no more taps.
    EXPECT_FALSE(s.At("ServePanel/Bites")->GetComponent<Collider2D>()->enabled());
}

TEST(StationScenes, AnIdleChildIsShownTheNextThingAndTheSettingSwitchesItOff) {
    Station s("Prepation");
    GameObject* hand = s.At("HintCanvas/Hand");
    ASSERT_NE(hand, nullptr);
    // The hand is due after about five idle seconds: still hidden at 4.8, out by 5.2.
    s.w.StepSeconds(4.8);
    EXPECT_FALSE(hand->activeSelf());
    s.w.StepSeconds(0.4);
    ASSERT_TRUE(hand->activeSelf());
    Vector3 flour = s.At("Canvas/MixingPanel/Flour")->position();
    // The hand's own position lies 54 below the spot it points at, so that is added before
    // comparing.
    EXPECT_LT((hand->position() + Vector3{0, 54, 0} - flour).xy().Length(), 40) << "it starts at the flour";
    s.w.StepSeconds(1.2);
    Vector3 bowl = s.At("Canvas/MixingPanel/Bowl")->position();
    EXPECT_LT((hand->position() + Vector3{0, 54, 0} - bowl).xy().Length(), 60) << "and slides to the bowl";
    s.w.Press(ScreenPointOf(*s.At("Canvas/MixingPanel/Bowl")));
    EXPECT_FALSE(hand->activeSelf()) << "a touch puts it away";
    s.w.Release();
    // Three seconds is less than the full wait, so a hand seen now would mean the touch had not
    // restarted it.
    s.w.StepSeconds(3);
    EXPECT_FALSE(hand->activeSelf()) << "the wait starts again";

    // Changed while the scene runs, so the setting must take effect without a reload. Eight
    // seconds is well past the usual wait.
    PlayerPrefs::SetInt(settings_keys::kHintHand, 0);
    s.w.StepSeconds(8);
    EXPECT_FALSE(hand->activeSelf());
    // The preferences are shared, so the key is removed to give later tests the default again.
    PlayerPrefs::DeleteKey(settings_keys::kHintHand);
}
