/*
 * Walks ten bought groceries and vegetables through the shop, frame by frame. CollectItem matches
 * a shelf item to its counterparts by name, shows them, appends them to bought() and counts the
 * item by its type. The fourth grocery and the sixth vegetable together start the checkout, in
 * which each bought item goes up, across to the counter, through the scan and into the bag before
 * the next sets off. Buy is needed for the first item alone; later ones are scanned on arrival.
 * The walk and the scan follow the game clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pizza/DragWorld.h"
#include "pizza/Item.h"
#include "pizza/PizzaTags.h"
#include "pizza/ProductSelectionManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace pz;

namespace {

// Four groceries and six vegetables are exactly the two quotas that start the checkout, and the
// names double as the link between a shelf item and its counterpart.
const char* kGroceries[] = {"Flour", "Oil", "Soda", "Cheese"};
const char* kVegetables[] = {"Tomato", "Onion", "Pepper", "Mushroom", "Olives", "Basil"};

// A shop of scene units: the counterparts wait at the origin, the stops are
// a few units away, so the walk takes about a second a leg.
struct ShopTest : ::testing::Test, pz::test::DragWorld {
    ProductSelectionManager* shop = nullptr;
    std::vector<GameObject*> shelf;  // shelf items, groceries first
    GameObject* buy = nullptr;
    GameObject* next = nullptr;
    Animator* scanner = nullptr;

    void SetUp() override {
        w.engine.RegisterScene("Prepation", [] {});
        shop = GameObject::Create("Shop")->AddComponent<ProductSelectionManager>();
        buy = GameObject::Create("Buy");
        buy->SetActive(false);
        next = GameObject::Create("Next");
        next->SetActive(false);
        shop->Buy_Button = buy;
        shop->next_Button = next;
        scanner = GameObject::Create("Scanner")->AddComponent<Animator>();
        scanner->AddClip({pizza_states::kBarCodeMachine, 1, false, {}});
        shop->scannerAnimator = scanner;
        // The route has legs of 2, 4 and 2 units: up from the origin, across to the counter and
        // down into the bag.
        shop->upPos = {0, 2, 0};
        shop->counsPos = {4, 2, 0};
        shop->bagPos = {4, 0, 0};
        shop->LoadingPanel = GameObject::Create("Loading");
        shop->LoadingPanel->SetActive(false);
        shop->FillBar = GameObject::Create("Bar")->AddComponent<Image>();
        for (const char* n : kGroceries) shop->groceryItems.push_back(Counterpart(n));
        for (const char* n : kVegetables) shop->vegetableItems.push_back(Counterpart(n));
        for (const char* n : kGroceries) shelf.push_back(ShelfItem(n, ItemType::Grocery));
        for (const char* n : kVegetables) shelf.push_back(ShelfItem(n, ItemType::Vegetable));
        w.Step();
    }
    // Starts hidden at the origin; the collider is what the shop switches off when the shelf is
    // closed.
    GameObject* Counterpart(const std::string& name) {
        auto* go = GameObject::Create(name, nullptr);
        go->AddComponent<BoxCollider2D>();
        go->SetActive(false);
        return go;
    }
    GameObject* ShelfItem(const std::string& name, ItemType type) {
        auto* go = GameObject::Create(name);
        go->localPosition = {-1000, 0, 0};
        go->AddComponent<Item>()->itemType = type;
        return go;
    }
    void CollectAll() {
        for (GameObject* g : shelf) shop->CollectItem(g);
    }
    // Frames until `done`, at most `limit`; -1 when it never happens.
    template <class F> int FramesUntil(F done, int limit = 2000) {
        for (int f = 1; f <= limit; ++f) {
            w.Step();
            if (done()) return f;
        }
        return -1;
    }
    // Reads the Buy button, so it tells that an item is waiting for Buy. An item scanned on
    // arrival does not make it true.
    bool AtCounter() { return buy->activeSelf(); }
};

TEST_F(ShopTest, TheFourthGroceryClosesTheGroceryShelfOnly) {
    for (int i = 0; i < 3; ++i) shop->CollectItem(shelf[size_t(i)]);
    for (auto& g : shop->groceryItems) EXPECT_TRUE(g->GetComponent<BoxCollider2D>()->enabled()) << g->name;
    shop->CollectItem(shelf[3]);
    for (auto& g : shop->groceryItems) EXPECT_FALSE(g->GetComponent<BoxCollider2D>()->enabled()) << g->name;
    for (auto& g : shop->vegetableItems) EXPECT_TRUE(g->GetComponent<BoxCollider2D>()->enabled()) << g->name;
    EXPECT_TRUE(shop->groceryItems[0]->activeSelf());
    EXPECT_EQ(shop->groceryCount(), 4);
}

TEST_F(ShopTest, MixedOrderStartsTheCheckoutOnlyWhenTheLastQuotaIsMet) {
    // The fourth grocery comes ninth and the sixth vegetable tenth. After nine items the grocery
    // quota is already full, so the last pass of the loop shows that one quota alone does not
    // start the checkout.
    const int order[] = {4, 0, 5, 1, 6, 2, 7, 8, 3, 9};  // vegetables 4..9
    for (int k = 0; k < 10; ++k) {
        EXPECT_FALSE(shop->movingToCounter()) << "after " << k << " items";
        shop->CollectItem(shelf[size_t(order[k])]);
    }
    EXPECT_TRUE(shop->movingToCounter());
    ASSERT_EQ(shop->bought().size(), 10u);
    EXPECT_EQ(shop->bought()[0]->name, "Tomato");
}

TEST_F(ShopTest, ANameWithTwoCounterpartsBuysBoth) {
    shop->groceryItems.push_back(Counterpart("Flour"));
    // One shelf item yields two bought entries but counts once, so the quota follows shelf items
    // and not counterparts.
    shop->CollectItem(shelf[0]);
    ASSERT_EQ(shop->bought().size(), 2u);
    EXPECT_TRUE(shop->groceryItems[0]->activeSelf());
    EXPECT_TRUE(shop->groceryItems[4]->activeSelf());
    EXPECT_EQ(shop->groceryCount(), 1);
}

TEST_F(ShopTest, EachItemWaitsAtTheCounterForBuyThenGoesIntoTheBag) {
    CollectAll();
    GameObject* first = shop->bought()[0].get();
    // Up 2 units, then 4 across, at 4 units a second.
    int frames = FramesUntil([&] { return AtCounter(); });
    EXPECT_NEAR(frames, 90, 3);
    EXPECT_NEAR(first->position().x, 4, 0.1);
    w.Step(30);
    EXPECT_NEAR(first->position().x, 4, 0.1);  // waits for the buy button
    shop->Buy();
    EXPECT_FALSE(buy->activeSelf());
    EXPECT_EQ(scanner->currentState(), pizza_states::kBarCodeMachine);
    // The scan takes a second; only then does it move, and it is hidden in the bag.
    w.Step(59);
    EXPECT_FALSE(shop->movingToBag());
    // Frame 59 lies just before the end of the one-second scan and frame 61 just after it.
    w.Step(2);
    EXPECT_TRUE(shop->movingToBag());
    FramesUntil([&] { return !first->activeSelf(); });
    EXPECT_EQ(shop->checkedOut(), 1);
    EXPECT_TRUE(shop->movingToCounter());  // the next one starts up
    EXPECT_FALSE(buy->activeSelf());
}

TEST_F(ShopTest, OneBuyChecksOutAllTenAndThenTheNextButtonShowsAndNothingMoves) {
    CollectAll();
    ASSERT_GT(FramesUntil([&] { return AtCounter(); }), 0);
    shop->Buy();
    // An item needs about 1.5 s to the counter, 1 s for the scan and 0.5 s to the bag. The nine
    // after the first take some 27 s, so the limit of 60 * 60 frames below, a minute, leaves ample
    // room.
    EXPECT_TRUE(shop->checkingOut());
    // Each of the others is scanned as it reaches the counter: Buy is never asked for again.
    ASSERT_GT(FramesUntil([&] { return next->activeSelf() || AtCounter(); }, 60 * 60), 0);
    EXPECT_FALSE(AtCounter());
    EXPECT_EQ(shop->checkedOut(), 10);
    EXPECT_FALSE(shop->movingToCounter());
    EXPECT_FALSE(shop->movingToBag());
    for (auto& g : shop->bought()) EXPECT_FALSE(g->activeSelf()) << g->name;
    std::vector<Vector3> at;
    for (auto& g : shop->bought()) at.push_back(g->position());
    w.Step(120);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(shop->bought()[i]->position(), at[i]);
    EXPECT_EQ(w.log.Count("checkout ends here"), 0);
}

TEST_F(ShopTest, TheWalkAndTheScanStopWhileTheGameIsPaused) {
    CollectAll();
    w.Step(10);
    GameObject* first = shop->bought()[0].get();
    Vector3 at = first->position();
    // Paused ten frames into the first leg, so a walk that ignored the time scale would show up as
    // a changed position.
    Time::SetTimeScale(0);
    w.Step(60);
    EXPECT_EQ(first->position(), at);
    Time::SetTimeScale(1);
    FramesUntil([&] { return AtCounter(); });
    shop->Buy();
    Time::SetTimeScale(0);
    // Twice the length of the scan, yet nothing moves on; after the resume the scan still needs
    // its full second, hence 61 frames.
    w.Step(120);
    EXPECT_FALSE(shop->movingToBag());
    Time::SetTimeScale(1);
    w.Step(61);
    EXPECT_TRUE(shop->movingToBag());
}

TEST_F(ShopTest, ACheckoutWithFewerThanTenBoughtItemsEndsAfterTheLast) {
    // Two shelf names have no counterpart: eight bought entries for ten items.
    shelf[1]->name = "Vinegar";
    shelf[5]->name = "Garlic";
    // Renamed items still count towards the quotas, so the checkout starts although Vinegar and
    // Garlic add nothing to bought().
    CollectAll();
    ASSERT_EQ(shop->bought().size(), 8u);
    ASSERT_GT(FramesUntil([&] { return AtCounter(); }), 0);
    shop->Buy();
    ASSERT_GT(FramesUntil([&] { return next->activeSelf(); }, 60 * 60), 0);
    EXPECT_EQ(w.log.Count("only 8 bought items to check out; the checkout ends here"), 1);
    // Another second shows that the message is logged once and not on each frame.
    w.Step(60);
    EXPECT_EQ(w.log.Count("checkout ends here"), 1);
}

TEST_F(ShopTest, ASecondControllerRemovesItsOwnObject) {
    GameObject* second = GameObject::Create("Shop2");
    auto* other = second->AddComponent<ProductSelectionManager>();
    w.Step();
    EXPECT_EQ(ProductSelectionManager::Instance(), shop);
    EXPECT_EQ(SceneManager::ActiveScene()->Find("Shop2"), nullptr);
    (void)other;
    // Once the first is gone a new one registers.
    Destroy(&shop->gameObject());
    w.Step();
    auto* third = GameObject::Create("Shop3")->AddComponent<ProductSelectionManager>();
    // No frame is run here: adding the component is enough to register it.
    EXPECT_EQ(ProductSelectionManager::Instance(), third);
}

TEST_F(ShopTest, AnItemWithoutItsItemPartIsLoggedAndNotCounted) {
    GameObject* stray = GameObject::Create("Flour");
    // The name does have a counterpart, but without an Item there is no type to count, and the
    // shop buys nothing rather than half of it.
    shop->CollectItem(stray);
    EXPECT_EQ(shop->groceryCount(), 0);
    EXPECT_TRUE(shop->bought().empty());
    EXPECT_EQ(w.log.Count("reached the basket without an Item"), 1);
}

TEST_F(ShopTest, NextShowsTheLoadingScreenAndOpensTheDoughStationAfterThreeSeconds) {
    shop->Next();
    EXPECT_TRUE(shop->LoadingPanel->activeSelf());
    w.StepSeconds(2.9);
    EXPECT_NE(SceneManager::ActiveSceneName(), "Prepation");
    w.StepSeconds(0.2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Prepation");
}

TEST_F(ShopTest, DraggedIntoTheBasketAShelfItemIsCollectedWhenItTouches) {
    GameObject* basket = MakeTarget("Basket", pizza_tags::kBasket, {0, -200, 0});
    Drag* tomato = MakeItem("Tomato", {-300, -200, 0});
    tomato->gameObject().AddComponent<Item>()->itemType = ItemType::Vegetable;
    (void)basket;
    w.Step();
    PressOn(tomato->gameObject());
    // Touching the basket collects the item while it is still held. The release afterwards must
    // not count it a second time.
    MoveTo({-60, -200, 0});
    EXPECT_EQ(shop->vegetableCount(), 1);
    EXPECT_FALSE(tomato->gameObject().activeSelf());
    EXPECT_TRUE(shop->vegetableItems[0]->activeSelf());
    w.Release();
    EXPECT_EQ(shop->vegetableCount(), 1);
}

}  // namespace
