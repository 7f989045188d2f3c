#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/BgSoundController.h"
#include "pizza/Drag.h"
#include "pizza/HintHand.h"
#include "pizza/Item.h"
#include "pizza/PizzaTags.h"
#include "pizza/ProductSelectionManager.h"
#include "pizza/SelectionPizza.h"
#include "platform/core/Scene.h"
#include "platform/data/Files.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/UI.h"
#include "scenes/GameScenes.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Scenes.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;
using pz::test::TempDir;

namespace {

// One start of the game at a scene, over a data folder that may outlive it.
struct Launch {
    explicit Launch(const std::string& folder, const std::string& scene) {
        GameManager::ResetForTests();
        SaveData::ResetForTests();
        Vorn_SaveLoad::ResetForTests();
        BgSoundController::ResetForTests();
        w.engine.SetDataFolder(folder);
        w.engine.assetsFolder = std::string(PIZZA_SOURCE_DIR) + "/assets";
        RegisterGameScenes(w.engine);
        w.Load(scene);
        w.Step();  // Start
    }
    ~Launch() { Vorn_SaveLoad::ResetForTests(); }
    std::string scene() const { return SceneManager::ActiveSceneName(); }
    GameObject* At(const std::string& path) const { return ResolvePath(w.engine, path); }
    HeadlessWorld w;
};

// The panel a button belongs to: buttons of different panels never show together.
const GameObject* PanelOf(const GameObject& go) {
    for (const GameObject* g = go.parent(); g; g = g->parent())
        if (g->name.find("Panel") != std::string::npos) return g;
    return nullptr;
}

TEST(PizzaChainScenes, KeepToTheStyleRules) {
    for (const char* name : {"Selection", "ProductSelection", "Prepation", "Cooking", "MeetLayers"}) {
        SCOPED_TRACE(name);
        TempDir data;
        Launch run(data.path, name);
        Scene* scene = run.w.engine.activeScene();
        ASSERT_EQ(scene->name, name);
        std::map<const GameObject*, std::vector<Rect>> buttons;
        for (auto& root : scene->roots())
            for (Graphic* g : root->GetComponentsInChildren<Graphic>(true)) {
                std::string path = PathOf(g->gameObject());
                Rect r = g->canvasRect();
                EXPECT_LE(std::fabs(r.center.x) + r.size.x / 2, 640.5f) << path;
                EXPECT_LE(std::fabs(r.center.y) + r.size.y / 2, 360.5f) << path;
                if (auto* img = dynamic_cast<Image*>(g); img && img->sprite) {
                    EXPECT_TRUE(Files::Exists(std::string(PIZZA_SOURCE_DIR) + "/assets/" + img->sprite.name + ".svg"))
                        << path << ": " << img->sprite.name;
                }
                if (auto* t = dynamic_cast<Text*>(g)) {
                    EXPECT_GE(t->fontSize, g->gameObject().name == "Title" ? 56 : 28) << path;
                }
                if (g->gameObject().GetComponent<Button>()) {
                    EXPECT_GE(r.size.x, 96) << path;
                    EXPECT_GE(r.size.y, 96) << path;
                    EXPECT_LE(std::fabs(r.center.x) + r.size.x / 2, 640 - 24) << path;
                    EXPECT_LE(std::fabs(r.center.y) + r.size.y / 2, 360 - 24) << path;
                    auto& same = buttons[PanelOf(g->gameObject())];
                    for (const Rect& other : same) EXPECT_FALSE(r.Overlaps(other)) << path;
                    same.push_back(r);
                }
            }
        // Scene pictures exist too.
        for (auto& root : scene->roots())
            for (auto* sr : root->GetComponentsInChildren<SpriteRenderer>(true))
                EXPECT_TRUE(Files::Exists(std::string(PIZZA_SOURCE_DIR) + "/assets/" + sr->sprite.name + ".svg"))
                    << PathOf(sr->gameObject());
    }
}

TEST(PizzaChainScenes, EveryButtonIsOnTopWhereItIsAndDoesSomething) {
    struct Case { const char* scene; const char* path; const char* showFirst; };
    const Case cases[] = {
        {"MainMenu", "Canvas/PlayButton", nullptr},
        {"MainMenu", "Canvas/RateButton", nullptr},
        {"MainMenu", "Canvas/MoreGamesButton", nullptr},
        {"MainMenu", "Canvas/PrivacyButton", nullptr},
        {"MainMenu", "Canvas/ArcadeButton", nullptr},
        {"Selection", "Canvas/Kinds/Kind1", nullptr},
        {"Selection", "Canvas/Kinds/Kind6", nullptr},
        {"Selection", "Canvas/NextButton", "Canvas/NextButton"},
        {"Selection", "Canvas/NotEnoughPanel/Dialog/FreeCoinsButton", "Canvas/NotEnoughPanel"},
        {"Selection", "Canvas/NotEnoughPanel/Dialog/CloseButton", "Canvas/NotEnoughPanel"},
        {"Selection", "Canvas/NoVideoPanel/Dialog/CloseButton", "Canvas/NoVideoPanel"},
        {"Selection", "Canvas/NoVideoPanel/Dialog/OkButton", "Canvas/NoVideoPanel"},
        {"ProductSelection", "Canvas/BuyButton", "Canvas/BuyButton"},
        {"ProductSelection", "Canvas/NextButton", "Canvas/NextButton"},
        {"Prepation", "Canvas/MixingPanel/NextButton", "Canvas/MixingPanel/NextButton"},
        {"Cooking", "Canvas/CookingPanel/StoveButton", nullptr},
        {"Cooking", "Canvas/CookingPanel/Next", "Canvas/CookingPanel/Next"},
        {"MeetLayers", "Canvas/ToppingPanel/Scroller/CheeseButton", nullptr},
        {"MeetLayers", "Canvas/ToppingPanel/Next", "Canvas/ToppingPanel/Next"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.path);
        TempDir data;
        Launch run(data.path, c.scene);
        run.w.StepSeconds(1);  // what pops in has come
        if (c.showFirst) run.At(c.showFirst)->SetActive(true);
        GameObject* go = run.At(c.path);
        ASSERT_NE(go, nullptr);
        auto* button = go->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_GE(button->listenerCount(), 2u) << "a sound and an action";
        Graphic* top = run.w.engine.GraphicAt(ScreenPointOf(*go));
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->gameObject().GetComponentInParent<Button>(), button);
    }
}

TEST(PizzaChainScenes, TheArcadeButtonOpensTheFrameMenu) {
    TempDir data;
    Launch run(data.path, "MainMenu");
    run.w.StepSeconds(1);
    run.w.Click("Canvas/ArcadeButton");
    run.w.Step(2);
    EXPECT_EQ(run.scene(), "MyMainMenu");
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
        int matches = 0;
        for (auto& c : counterparts) matches += c->name == go.name;
        EXPECT_EQ(matches, 1) << go.name;
    }
    EXPECT_EQ(names[ItemType::Grocery].size(), 4u);
    EXPECT_EQ(names[ItemType::Vegetable].size(), 6u);
    GameObject* basket = run.At("Basket");
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(basket->tag, pizza_tags::kBasket);
    EXPECT_TRUE(basket->GetComponent<BoxCollider2D>()->isTrigger);
    ASSERT_NE(shop->scannerAnimator.get(), nullptr);
    EXPECT_TRUE(shop->scannerAnimator->HasState(pizza_states::kBarCodeMachine));
}

TEST(PizzaChainScenes, TheWholeShopIsPlayableByDragAndBuy) {
    TempDir data;
    Launch run(data.path, "ProductSelection");
    for (const char* n : {"Flour", "Oil", "Soda", "Cheese", "Tomato", "Onion", "Pepper", "Mushroom", "Olives", "Basil"})
        run.w.Drag(std::string("Shelves/") + n, "Basket");
    auto* shop = ProductSelectionManager::Instance();
    EXPECT_EQ(shop->groceryCount(), 4);
    EXPECT_EQ(shop->vegetableCount(), 6);
    EXPECT_EQ(run.At("Canvas/List/Groceries")->GetComponent<Text>()->text, "<color=#2e7d32>Groceries 4/4</color>");
    for (int i = 0; i < 10; ++i) {
        int frames = 0;
        while (!run.At("Canvas/BuyButton")->activeSelf() && frames++ < 600) run.w.Step();
        ASSERT_LT(frames, 600) << "item " << i << " never reached the counter";
        run.w.Click("Canvas/BuyButton");
    }
    int frames = 0;
    while (!run.At("Canvas/NextButton")->activeSelf() && frames++ < 600) run.w.Step();
    ASSERT_LT(frames, 600);
    run.w.engine.RegisterScene("Prepation", [] {});
    run.w.Click("Canvas/NextButton");
    run.w.StepSeconds(3.2);
    EXPECT_EQ(run.scene(), "Prepation");
}

// A child who waits in the shop gets the words at once and, after 5 s, the
// hand: it starts at something still on the shelves, never at a used one.
TEST(PizzaChainScenes, TheShopHintsAtTheNextThingToDrag) {
    TempDir data;
    Launch run(data.path, "ProductSelection");
    EXPECT_TRUE(run.At("Canvas/Tutorial/MsgPanel/Msg1")->activeInHierarchy());
    GameObject* hand = run.At("HintHand");
    run.w.StepSeconds(4);
    EXPECT_FALSE(hand->activeSelf());
    run.w.StepSeconds(1.5);
    ASSERT_TRUE(hand->activeSelf());
    auto* hint = run.At("Hint")->GetComponent<HintHand>();
    const HintHand::Cue* first = hint->NextCue();
    ASSERT_TRUE(first && first->item && first->target);
    EXPECT_EQ(first->target->name, "Basket");
    std::string firstName = first->item->name;
    run.w.Drag("Shelves/" + firstName, "Basket");
    EXPECT_FALSE(hand->activeSelf()) << "a touch puts the hand away";
    ASSERT_TRUE(hint->NextCue());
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
        run.w.StepSeconds(5.5);
        GameObject* hand = run.At("HintCanvas/Hand");
        ASSERT_TRUE(hand && hand->activeSelf());
        const HintHand::Cue* cue = run.At("HintCanvas")->GetComponent<HintHand>()->NextCue();
        ASSERT_TRUE(cue && cue->item);
        EXPECT_EQ(cue->item->name, c.pointedAt);
    }
}

TEST(PizzaChainScenes, AKindBoughtWithCoinsStaysOpenAfterARestart) {
    TempDir data;
    {
        Launch run(data.path, "Selection");
        SaveData::Instance().Coins = 300;
        run.w.Click("Canvas/Kinds/Kind3");  // Veggie, 300 coins
        // Nothing is spent before the child says buy.
        EXPECT_EQ(run.At("Canvas/Coins/Amount")->GetComponent<Text>()->text, "300");
        ASSERT_TRUE(run.At("Canvas/BuyPanel")->activeSelf());
        EXPECT_EQ(run.At("Canvas/BuyPanel/Dialog/Price/Amount")->GetComponent<Text>()->text, "300");
        run.w.Click("Canvas/BuyPanel/Dialog/BuyButton");
        EXPECT_EQ(run.At("Canvas/Coins/Amount")->GetComponent<Text>()->text, "0");
        EXPECT_FALSE(run.At("Canvas/Kinds/Kind3/Lock")->activeSelf());
        EXPECT_TRUE(run.At("Canvas/NextButton")->activeSelf());
        EXPECT_EQ(GameManager::Instance().pizzaIndex, 2);
    }
    Launch again(data.path, "Selection");
    EXPECT_FALSE(again.At("Canvas/Kinds/Kind3/Lock")->activeSelf());
    EXPECT_FALSE(again.At("Canvas/Kinds/Kind3/Price")->activeSelf());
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
    run.w.Click("Canvas/NoVideoPanel/Dialog/OkButton");
    EXPECT_FALSE(run.At("Canvas/NoVideoPanel")->activeSelf());
    run.w.Click("Canvas/NotEnoughPanel/Dialog/CloseButton");
    EXPECT_FALSE(run.At("Canvas/NotEnoughPanel")->activeSelf());
    EXPECT_EQ(SaveData::Instance().Coins, 0);
}

}  // namespace
