#include <gtest/gtest.h>

#include "pizza/PizzaTags.h"
#include "pizza/ProductSelectionManager.h"
#include "pizza/DragWorld.h"

using namespace pz;
using pz::test::DragWorld;
using pz::test::FakeStation;

namespace {

struct DragTest : ::testing::Test, DragWorld {
    Drag* item = nullptr;
    GameObject* down = nullptr;
    GameObject* up = nullptr;
    // The hints are children of the item, so they travel with it and are hidden along with it when
    // a drop is accepted. The test bodies begin after Start has run.
    void SetUp() override {
        item = MakeItem("Flour", {-300, 0});
        down = GameObject::Create("DownHint", &item->gameObject());
        up = GameObject::Create("UpHint", &item->gameObject());
        item->MouseDownIndicator = down;
        item->MouseUpIndicator = up;
        w.Step();  // started
    }
    GameObject& go() { return item->gameObject(); }
};

TEST_F(DragTest, FollowsThePointerWhileHeldAndSpringsBackOutsideAnyTarget) {
    FakeStation* prep = MakeStation(StationKind::Prepation);
    MakeTarget("Bowl", pizza_tags::kBowl, {300, 0});
    w.Step();
    EXPECT_TRUE(up->activeSelf());
    // Grabbed 10 px right of its middle: the grip stays under the finger.
    w.Press(Screen({-290, 0}));
    EXPECT_TRUE(down->activeSelf());
    EXPECT_FALSE(up->activeSelf());
    MoveTo({-90, 150});
    // The pointer took hold at -290 while the item stood at -300, so the offset of 10 is kept:
    // pointer at -90, item at -100.
    EXPECT_NEAR(go().localPosition.x, -100, 1e-3);
    EXPECT_NEAR(go().localPosition.y, 150, 1e-3);
    w.Release();
    EXPECT_EQ(go().localPosition, Vector3(-300, 0, 0));
    EXPECT_EQ(item->restPosition(), Vector2(-300, 0));
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    EXPECT_TRUE(go().activeSelf());
    EXPECT_EQ(prep->calls, 0);
}

// The item is 80 wide and the bowl 120, so they touch when their middles are 100 apart. At -140
// there are still 40 pixels between the edges. The next move passes -100 and ends at -60, well
// inside, and the station must be called during it.
TEST_F(DragTest, TheDropCountsWhenContactBeginsNotAtRelease) {
    FakeStation* prep = MakeStation(StationKind::Prepation);
    MakeTarget("Bowl", pizza_tags::kBowl, {0, 0});
    w.Step();
    PressOn(go());
    MoveTo({-140, 0}, 4);  // edges not yet touching (40 + 60 = 100 apart at most)
    EXPECT_EQ(prep->calls, 0);
    MoveTo({-60, 0}, 2);
    // Counted during the drag: called once, hidden at once.
    EXPECT_EQ(prep->calls, 1);
    EXPECT_FALSE(go().activeSelf());
    // Hidden, it is already back at its rest place; the release changes nothing.
    EXPECT_EQ(go().localPosition, Vector3(-300, 0, 0));
    w.Release();
    EXPECT_EQ(prep->calls, 1);
    // Showing the item again proves that the drop left it reusable: at its rest place, with its
    // collider on, and without a second call although the bowl is still there.
    go().SetActive(true);
    w.Step();
    EXPECT_EQ(go().localPosition, Vector3(-300, 0, 0));
    EXPECT_TRUE(go().GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(prep->calls, 1);
}

// The preparation station does not accept the pan tag, so the item stays active and held. The down
// hint goes off during contact and comes back once the item has left the pan, before any release.
TEST_F(DragTest, WrongTagIsNotConsumedAndTheDownHintHidesOnlyWhileOverIt) {
    FakeStation* prep = MakeStation(StationKind::Prepation);
    MakeTarget("Pan", pizza_tags::kPan, {0, 0});
    w.Step();
    PressOn(go());
    MoveTo({0, 0});
    w.Step();  // a frame of staying in contact
    EXPECT_TRUE(go().activeSelf());
    EXPECT_FALSE(down->activeSelf());
    MoveTo({-300, 200});
    EXPECT_TRUE(down->activeSelf());
    w.Release();
    EXPECT_EQ(prep->calls, 0);
}

// Which station and tag count: the first live station decides.
struct RouteCase {
    const char* name;
    bool shop;
    StationKind station;
    const char* targetTag;
    const char* itemTag;
    // Whether the drop should reach the station once and hide the item; otherwise there is no call
    // and the item stays visible.
    bool counts;
};

// Each case drags an item from -300 onto a target at the origin. A live shop takes the decision
// before the preparation station, so a bowl that would count there does not count while the shop
// exists.
TEST_F(DragTest, TheFirstLiveStationDecidesByTag) {
    const RouteCase cases[] = {
        {"bowl at preparation", false, StationKind::Prepation, pizza_tags::kBowl, "Untagged", true},
        {"dough at preparation", false, StationKind::Prepation, pizza_tags::kDough, "Untagged", true},
        {"dough layer at preparation", false, StationKind::Prepation, pizza_tags::kDoughLayer, "Untagged", true},
        {"pan at preparation", false, StationKind::Prepation, pizza_tags::kPan, "Untagged", false},
        {"pan at cooking", false, StationKind::Cooking, pizza_tags::kPan, "Untagged", true},
        {"spoon on the pan at cooking", false, StationKind::Cooking, pizza_tags::kPan, pizza_tags::kSpoon, true},
        {"bowl at cooking", false, StationKind::Cooking, pizza_tags::kBowl, "Untagged", false},
        {"sauce layer, no spoon", false, StationKind::Cooking, pizza_tags::kSauceLayer, "Untagged", false},
        {"basket without a shop", false, StationKind::Cooking, pizza_tags::kBasket, "Untagged", false},
        {"bowl while a shop is live", true, StationKind::Prepation, pizza_tags::kBowl, "Untagged", false},
        {"basket at toppings", false, StationKind::MeetLayers, pizza_tags::kBasket, "Untagged", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case keeps the station or shop of one case from being live in the next.
        DragWorld d;
        if (c.shop) GameObject::Create("Shop")->AddComponent<ProductSelectionManager>();
        FakeStation* s = d.MakeStation(c.station);
        GameObject* target = d.MakeTarget("Target", c.targetTag, {0, 0});
        // The sauce layer row needs a picture whose opacity could rise. It starts fully
        // transparent, and without the spoon tag the drop must not count.
        target->AddComponent<Image>()->color = {1, 1, 1, 0};
        Drag* it = d.MakeItem("Item", {-300, 0});
        it->gameObject().tag = c.itemTag;
        d.w.Step();
        d.PressOn(it->gameObject());
        d.MoveTo({0, 0});
        d.w.Release();
        EXPECT_EQ(s->calls, c.counts ? 1 : 0);
        EXPECT_EQ(it->gameObject().activeSelf(), !c.counts);
    }
}

// Each loop jumps onto the sauce and off again in single moves, giving one new contact per stroke.
// The call must come at stroke 34 and not before, so with equal gains each contact adds between
// 1/34 and 1/33 of full opacity, roughly 0.03.
TEST_F(DragTest, TheSpoonSpreadsSauceAndCountsOnlyAtFullOpacity) {
    FakeStation* cooking = MakeStation(StationKind::Cooking);
    GameObject* layer = MakeTarget("Sauce", pizza_tags::kSauceLayer, {0, 0});
    Image* img = layer->AddComponent<Image>();
    img->color = {0.8f, 0.2f, 0.2f, 0};
    go().tag = pizza_tags::kSpoon;
    w.Step();
    PressOn(go());
    int strokes = 0;
    // The item hides itself once the sauce is complete, which ends the loop; the limit of 50 stops
    // it if that never happens.
    for (; go().activeSelf() && strokes < 50; ++strokes) {
        MoveTo({0, 0}, 1);
        MoveTo({-300, 0}, 1);
    }
    EXPECT_EQ(strokes, 34);
    EXPECT_EQ(cooking->calls, 1);
    // The red part began at 0.8, so spreading also brings the colour up and does not touch opacity
    // alone.
    EXPECT_EQ(img->color.r, 1);
    EXPECT_GE(img->color.a, 1);
}

// Press and release must undo each other for the pulse, the animator, the particles and the
// sorting order. The values 20 and 5 come from MakeItem, and they must reach child renderers as
// well, or parts of the item would be drawn at the wrong depth.
TEST_F(DragTest, PressRaisesAndStopsThePulseReleaseLowersAndRestartsIt) {
    Drag* basil = MakeItem("Basil", {200, -100});
    GameObject& g = basil->gameObject();
    auto* pulse = g.AddComponent<ScalePingPong>();
    auto* child = GameObject::Create("Shine", &g)->AddComponent<SpriteRenderer>();
    auto* anim = GameObject::Create("Hand", &g)->AddComponent<Animator>();
    auto* sparks = g.AddComponent<ParticleSystem>();
    auto* sfx = g.AddComponent<AudioSource>();
    sfx->clip = AudioClip{"sounds/pop", 0.5f};
    basil->triggerParticles = sparks;
    basil->MouseDownSFX = sfx;
    w.Step();
    EXPECT_FALSE(anim->enabled());  // runs only while held
    w.StepSeconds(0.1);
    PressOn(g);
    // Taken after the press: the pulse has already shrunk the item below full size, and it must
    // stay at this scale while it is carried.
    Vector3 held = g.localScale;
    EXPECT_LT(held.x, 1.0f);
    EXPECT_FALSE(pulse->enabled());
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_EQ(g.GetComponent<SpriteRenderer>()->sortingOrder, 20);
    EXPECT_EQ(child->sortingOrder, 20);
    MoveTo({0, 200});
    EXPECT_EQ(g.localScale, held);  // held at the size the pulse had reached
    w.Release();
    EXPECT_TRUE(pulse->enabled());
    EXPECT_FALSE(anim->enabled());
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_EQ(child->sortingOrder, 5);
}

// While a shop is live, a held item is reparented to itemParent and returned to its own parent on
// release. The rest place is local to the shelf, so the parent has to be restored for the old
// position to mean the same place.
TEST_F(DragTest, InTheShopAHeldItemMovesUnderTheItemParentAndBack) {
    GameObject* shelf = GameObject::Create("Shelf");
    GameObject* held = GameObject::Create("Held");
    Drag* veg = MakeItem("Tomato", {-200, -100}, shelf);
    auto* shop = GameObject::Create("Shop")->AddComponent<ProductSelectionManager>();
    shop->itemParent = held;
    w.Step();
    PressOn(veg->gameObject());
    EXPECT_EQ(veg->gameObject().parent(), held);
    MoveTo({0, 100});
    EXPECT_EQ(veg->gameObject().position(), Vector3(0, 100, 0));
    w.Release();
    EXPECT_EQ(veg->gameObject().parent(), shelf);
    EXPECT_EQ(veg->gameObject().localPosition, Vector3(-200, -100, 0));
}

TEST_F(DragTest, OutsideTheShopTheParentNeverChanges) {
    GameObject* shelf = GameObject::Create("Shelf");
    Drag* cup = MakeItem("Cup", {-200, -100}, shelf);
    w.Step();
    PressOn(cup->gameObject());
    MoveTo({0, 100});
    EXPECT_EQ(cup->gameObject().parent(), shelf);
    w.Release();
    EXPECT_EQ(cup->gameObject().parent(), shelf);
}

// Pressed 10 to the right of and 10 above its middle, the jar keeps that offset: the pointer at
// (110, 210) puts it at (100, 200). As with scene items, release returns it to its local rest
// position.
TEST_F(DragTest, ACanvasItemFollowsThePointerInCanvasUnits) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* jar = GameObject::Create("Jar", canvas);
    jar->localPosition = {-200, 0, 0};
    jar->AddComponent<Image>()->size = {100, 100};
    jar->AddComponent<BoxCollider2D>()->size = {100, 100};
    auto* d = jar->AddComponent<Drag>();
    d->isCanvasObject = true;
    w.Step();
    w.Press(Screen({-190, 10}));
    MoveTo({110, 210});
    EXPECT_NEAR(jar->position().x, 100, 1e-3);
    EXPECT_NEAR(jar->position().y, 200, 1e-3);
    w.Release();
    EXPECT_EQ(jar->localPosition, Vector3(-200, 0, 0));
}

}  // namespace
