/*
 * Tests keyframe animation at two levels: SampleTrack on bare tracks at chosen times, and an
 * Animator playing whole clips on a chef with a hat child. Vector tracks blend between
 * neighbouring keys, while active and sprite tracks hold the last key reached. Play applies the
 * clip's start at once and stepping the world moves it on. A track's path names the child it
 * drives.
 */
#include <gtest/gtest.h>

#include "platform/scene/Animation.h"
#include "platform/scene/UI.h"
#include "support/HeadlessWorld.h"

namespace pz {
namespace {

using Key = AnimationTrack::Key;
using Prop = AnimationTrack::Property;

// An empty path means the animator's own object. Keys are kept in the order given, so a test can
// pass them unsorted.
AnimationTrack Track(Prop p, std::vector<Key> keys, std::string path = "") {
    AnimationTrack t;
    t.property = p;
    t.keys = std::move(keys);
    t.path = std::move(path);
    return t;
}

TEST(AnimationClip, SamplesVectorTracksBetweenAndBeyondTheirKeys) {
    // Each key is a time, a vector and a sprite name. At 2.25 the track is three quarters of the
    // way from y -50 to y 50, which gives 25.
    AnimationTrack move = Track(Prop::Position, {{0.5f, {0, 0, 0}, ""}, {1.5f, {100, -50, 0}, ""}, {2.5f, {100, 50, 0}, ""}});
    struct Case {
        float t;
        Vector3 want;
    };
    const Case cases[] = {
        {-1, {0, 0, 0}},    // before the first key: the first key
        {0.5f, {0, 0, 0}},
        {1.0f, {50, -25, 0}},  // halfway between the first two
        {1.5f, {100, -50, 0}},
        {2.25f, {100, 25, 0}},
        {2.5f, {100, 50, 0}},
        {9, {100, 50, 0}},  // after the last: the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Vector3 v = SampleTrack(move, c.t).value;
        EXPECT_NEAR(v.x, c.want.x, 1e-4);
        EXPECT_NEAR(v.y, c.want.y, 1e-4);
    }
    EXPECT_EQ(SampleTrack(Track(Prop::Scale, {}), 1).value, Vector3{});  // no keys: nothing
}

TEST(AnimationClip, StepTracksHoldTheLastKeyReached) {
    // An active track carries its state in x: 1 is on, 0 is off.
    AnimationTrack show = Track(Prop::Active, {{0, {0, 0, 0}, ""}, {1, {1, 0, 0}, ""}, {2, {0, 0, 0}, ""}});
    AnimationTrack swap = Track(Prop::Sprite, {{0, {}, "art/a"}, {1, {}, "art/b"}});
    struct Case {
        float t;
        float active;
        const char* sprite;
    };
    // A key counts from exactly its own time: 0.99 still gives the old value and 1 the new one.
    // Before the first key, the first key holds.
    const Case cases[] = {{-1, 0, "art/a"}, {0.99f, 0, "art/a"}, {1, 1, "art/b"}, {1.5f, 1, "art/b"}, {2, 0, "art/b"}, {5, 0, "art/b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(SampleTrack(show, c.t).value.x, c.active);  // never a blend of on and off
        EXPECT_EQ(SampleTrack(swap, c.t).sprite, c.sprite);
    }
}

class AnimatorTest : public ::testing::Test {
protected:
    test::HeadlessWorld w;
    GameObject* go = nullptr;
    GameObject* child = nullptr;
    Animator* anim = nullptr;
    void SetUp() override {
        // The scene comes first so the objects have somewhere to live. The fixture's pointers are
        // borrowed; nothing here deletes them.
        w.EmptyScene();
        go = GameObject::Create("Chef");
        child = GameObject::Create("Hat", go);
        child->AddComponent<SpriteRenderer>()->sprite = "art/hat_1";
        anim = go->AddComponent<Animator>();
        w.Step();
    }
};

TEST_F(AnimatorTest, LoopingClipWrapsAndChildTracksFollow) {
    AnimationClip bob;
    bob.name = "Bob";
    bob.length = 1;
    bob.loop = true;
    bob.tracks.push_back(Track(Prop::Position, {{0, {0, 0, 0}, ""}, {1, {0, 60, 0}, ""}}));
    bob.tracks.push_back(Track(Prop::Sprite, {{0, {}, "art/hat_1"}, {0.5f, {}, "art/hat_2"}}, "Hat"));
    anim->AddClip(bob);
    anim->Play("Bob");
    EXPECT_EQ(go->localPosition.y, 0);  // applied at once
    w.StepSeconds(0.25);
    // A quarter of the way to 60 is 15. One step of a sixtieth of a second moves it 1 unit, so the
    // tolerance allows a slip of one frame.
    EXPECT_NEAR(go->localPosition.y, 15, 1.5);
    EXPECT_EQ(child->GetComponent<SpriteRenderer>()->sprite.name, "art/hat_1");
    w.StepSeconds(0.5);  // 0.75 s in
    EXPECT_NEAR(go->localPosition.y, 45, 1.5);
    EXPECT_EQ(child->GetComponent<SpriteRenderer>()->sprite.name, "art/hat_2");
    w.StepSeconds(0.5);  // 1.25 s: round again
    // 1.25 s wraps to 0.25 s in a clip 1 s long, so the height is 15 again and the hat is back
    // before its 0.5 s swap.
    EXPECT_NEAR(go->localPosition.y, 15, 1.5);
    EXPECT_EQ(child->GetComponent<SpriteRenderer>()->sprite.name, "art/hat_1");
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimatorTest, OneOffClipEndsOnItsLastKeysAndOrderOfKeysDoesNotMatter) {
    AnimationClip grow;
    grow.name = "Grow";
    grow.length = 0.5f;
    // Listed out of order by the builder.
    grow.tracks.push_back(Track(Prop::Scale, {{0.5f, {2, 2, 2}, ""}, {0, {1, 1, 1}, ""}}));
    grow.tracks.push_back(Track(Prop::Active, {{0, {1, 0, 0}, ""}, {0.4f, {0, 0, 0}, ""}}, "Hat"));
    anim->AddClip(grow);
    anim->Play("Grow");
    w.StepSeconds(0.25);
    // Halfway between 1 at 0 s and 2 at 0.5 s, which comes out only if the unsorted keys are put
    // in time order.
    EXPECT_NEAR(go->localScale.x, 1.5f, 0.05f);
    EXPECT_TRUE(child->activeSelf());
    w.StepSeconds(1);
    // Compared exactly: 1.25 s is well past the 0.5 s length, so the last key itself must have
    // been applied, not a blend close to it.
    EXPECT_EQ(go->localScale.x, 2);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatorTest, SpriteTracksAlsoSwapInterfacePictures) {
    GameObject* icon = GameObject::Create("Icon", go);
    icon->AddComponent<Image>()->sprite = "art/star_off";
    AnimationClip lit;
    lit.name = "Lit";
    lit.tracks.push_back(Track(Prop::Sprite, {{0, {}, "art/star_on"}}, "Icon"));
    anim->AddClip(lit);
    anim->Play("Lit");
    // No step is taken after Play, so this also shows that a sprite track is applied at once. The
    // Icon has an Image and no SpriteRenderer.
    EXPECT_EQ(icon->GetComponent<Image>()->sprite.name, "art/star_on");
}

TEST_F(AnimatorTest, UnknownStateKeepsTheCurrentOne) {
    AnimationClip idle;
    idle.name = "Idle";
    anim->AddClip(idle);
    anim->Play("Idle");
    anim->Play("Dance");
    // An unknown name is logged and otherwise ignored; it neither stops nor clears the state being
    // played.
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_TRUE(w.log.Contains("no state named 'Dance'"));
}

}  // namespace
}  // namespace pz
