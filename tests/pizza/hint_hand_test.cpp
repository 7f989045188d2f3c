/*
 * Checks which cue the hint hand picks, when it appears and where it is placed. The fixture gives
 * it three cues, a drag, a button and a collider, and each test disables or hides some of them, or
 * changes the clock, the setting or the kept-out rectangle.
 */
#include <gtest/gtest.h>

#include "pizza/HintHand.h"
#include "platform/core/Time.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/UI.h"
#include "state/SettingsKeys.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

class HintHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.EmptyScene();
        hint = GameObject::Create("Hint")->AddComponent<HintHand>();
        hand = GameObject::Create("Hand");
        hint->hand = hand;
        first = GameObject::Create("First");
        first->localPosition = {-200, 0, 0};
        target = GameObject::Create("Target");
        target->localPosition = {200, 0, 0};
        button = GameObject::Create("Button");
        button->localPosition = {0, 100, 0};
        button->AddComponent<Button>();
        bite = GameObject::Create("Bite");
        bite->AddComponent<BoxCollider2D>();
        // The order matters, since later cues win over earlier ones. The second entry of a pair is
        // the drag target, left empty for things that are only pressed.
        hint->cues = {{first, target}, {button, {}}, {bite, {}}};
        w.Step();
    }

    HeadlessWorld w;
    Ref<HintHand> hint;
    Ref<GameObject> hand, first, target, button, bite;
};

}  // namespace

// The search falls back from the last cue to the first as each becomes unusable: a disabled
// collider, a button that is not interactable, a hidden target or a hidden item. With none left
// the result is null.
TEST_F(HintHandTest, TheNextThingIsTheLastShownCueThatCanStillBeUsed) {
    EXPECT_EQ(hint->NextCue()->item, bite.get());
    bite->GetComponent<BoxCollider2D>()->SetEnabled(false);  // bitten
    EXPECT_EQ(hint->NextCue()->item, button.get());
    button->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(hint->NextCue()->item, first.get());
    target->SetActive(false);  // nowhere to drag it to
    EXPECT_EQ(hint->NextCue(), nullptr);
    target->SetActive(true);
    first->SetActive(false);
    EXPECT_EQ(hint->NextCue(), nullptr);
}

// Hiding the later cues leaves the drag from -200 to 200. The wait is bracketed at 4.9 and 5.1 s.
TEST_F(HintHandTest, ItWaitsFiveGameSecondsSlidesFromItemToTargetAndHidesOnATouch) {
    bite->SetActive(false);
    button->SetActive(false);
    w.StepSeconds(4.9);
    EXPECT_FALSE(hint->showing());
    w.StepSeconds(0.2);
    ASSERT_TRUE(hint->showing());
    // The fingertip lies above the hand's own position, so the rise is added before comparing with
    // the item and the target.
    auto tip = [&] { return hand->position() + Vector3{0, hint->fingertipRise, 0}; };
    EXPECT_LT((tip() - first->position()).xy().Length(), 30);
    w.StepSeconds(HintHand::kSlideSeconds);
    EXPECT_LT((tip() - target->position()).xy().Length(), 10);
    w.Press({100, 100});
    EXPECT_FALSE(hint->showing());
    w.Release();
    w.StepSeconds(4.8);
    EXPECT_FALSE(hint->showing()) << "the wait starts again after a touch";
}

TEST_F(HintHandTest, TheClockStandsStillWithTheGameAndTheSettingSwitchesItOff) {
    Time::SetTimeScale(0);
    w.StepSeconds(10);
    EXPECT_FALSE(hint->showing());
    Time::SetTimeScale(1);
    PlayerPrefs::SetInt(settings_keys::kHintHand, 0);
    w.StepSeconds(10);
    EXPECT_FALSE(hint->showing());
    PlayerPrefs::SetInt(settings_keys::kHintHand, 1);
    w.StepSeconds(5.1);
    EXPECT_TRUE(hint->showing());
}

// The banner's top edge is at -315 + 45 = -270. The hand sits 54 below the fingertip, so a tip at
// -200 would put it at -254; it is raised to -210 instead, 60 above the edge. At x = 500 it is
// clear of the banner, which ends at 364, and only the usual 54 applies.
TEST_F(HintHandTest, TheHandRidesOverTheBannersRectangleAndGoesEverywhereElse) {
    hint->keepOut = Rect{{0, -315}, {728, 90}};  // a banner at the bottom middle
    struct Case { Vector3 fingertip; Vector3 hand; };
    const Case cases[] = {
        {{0, 0, 0}, {0, -54, 0}},        // well above: as ever
        {{0, -200, 0}, {0, -210, 0}},    // its bottom would reach in: lifted onto the top edge
        {{0, -330, 0}, {0, -210, 0}},    // over the banner itself: still above it
        {{500, -330, 0}, {500, -384, 0}},  // beside it, in a bottom corner: where it points
    };
    for (const Case& c : cases) {
        Vector3 at = hint->HandPosition(c.fingertip);
        EXPECT_FLOAT_EQ(at.x, c.hand.x) << c.fingertip.y;
        EXPECT_FLOAT_EQ(at.y, c.hand.y) << c.fingertip.y;
    }
}
