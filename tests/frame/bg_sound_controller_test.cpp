/*
 * Checks that one background music object survives scene changes and that later ones give way to
 * it. RegisterMusicScene registers a scene that builds a music object on each load, and the tests
 * load such scenes in turn. The static BgSoundController::instance decides who stays: the first
 * controller takes it and moves to the DontDestroyOnLoad scene, and a later one is removed while
 * it is set. Play serials show whether the music was ever restarted.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/BgSoundController.h"
#include "platform/core/Scene.h"
#include "platform/scene/Audio.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

// Says which component joins the object first. A surplus controller has to silence the music
// whether the source is added after it or is already there.
enum class Order { KeeperFirst, SourceFirst };

// A scene whose only content is a music object named `name`.
// `made` is the object the last build created (it may be on its way out).
void RegisterMusicScene(HeadlessWorld& w, const std::string& scene, const std::string& name,
                        Order order = Order::KeeperFirst, Ref<GameObject>* made = nullptr) {
    // The builder runs at every load, long after this call has returned, so the names are captured
    // by value. The object behind `made` has to outlive those loads.
    w.engine.RegisterScene(scene, [name, order, made]() {
        GameObject* go = GameObject::Create(name);
        // Stored before the controller is added, so the test can still reach an object that is
        // removed during its own build.
        if (made) *made = go;
        if (order == Order::KeeperFirst) go->AddComponent<BgSoundController>();
        auto* src = go->AddComponent<AudioSource>();
        src->clip = AudioClip{"sounds/music_loop"};
        src->loop = true;
        src->playOnAwake = true;
        src->isMusic = true;
        if (order == Order::SourceFirst) go->AddComponent<BgSoundController>();
    });
}

int Keepers(HeadlessWorld& w) { return int(w.engine.FindObjectsOfType<BgSoundController>(true).size()); }

class KeeperTest : public ::testing::Test {
protected:
    HeadlessWorld w;
};

}  // namespace

TEST_F(KeeperTest, TheFirstKeeperRegistersAndPlaysOnThroughSceneChanges) {
    RegisterMusicScene(w, "First", "Music");
    w.engine.RegisterScene("Plain", []() { GameObject::Create("Thing"); });
    w.Load("First");
    GameObject* music = w.Find("Music");
    ASSERT_NE(music, nullptr);
    auto* src = music->GetComponent<AudioSource>();
    EXPECT_EQ(BgSoundController::instance.get(), music->GetComponent<BgSoundController>());
    EXPECT_EQ(music->scene()->name, "DontDestroyOnLoad");
    EXPECT_TRUE(src->isPlaying());

    // Three changes with a second of play after each. The same object pointer and a play serial
    // still at 1 show that the music was carried over, not rebuilt.
    for (int i = 0; i < 3; ++i) {
        w.Load("Plain");
        w.StepSeconds(1);
        ASSERT_EQ(w.Find("Music"), music);
        EXPECT_TRUE(src->isPlaying());
    }
    EXPECT_EQ(src->playSerial(), 1u) << "never restarted";
}

TEST_F(KeeperTest, ALaterKeeperIsRemovedAtOnceAndNeverPlays) {
    for (Order order : {Order::KeeperFirst, Order::SourceFirst}) {
        SCOPED_TRACE(order == Order::KeeperFirst ? "keeper first" : "source first");
        // Each order gets its own world, so the second round starts without the first round's
        // music. Calls in this loop must go to `world`, not to the fixture's `w`.
        HeadlessWorld world;
        RegisterMusicScene(world, "First", "Music");
        Ref<GameObject> secondRef;
        RegisterMusicScene(world, "Second", "SecondMusic", order, &secondRef);
        world.Load("First");
        world.Step(10);
        Ref<BgSoundController> first = BgSoundController::instance;
        ASSERT_TRUE(first);
        auto* firstSource = first->gameObject().GetComponent<AudioSource>();

        world.Load("Second");  // the new scene is built at the end of this frame
        // The plain pointer is good for the checks up to the next step. After that the object is
        // gone, and only the Ref can be asked.
        GameObject* second = secondRef.get();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(ResolvePath(world.engine, "SecondMusic"), nullptr) << "already out of every search";
        EXPECT_FALSE(second->activeSelf()) << "switched off at once";
        EXPECT_TRUE(second->destroyPending());
        auto* secondSource = second->GetComponent<AudioSource>();
        ASSERT_NE(secondSource, nullptr);
        EXPECT_FALSE(secondSource->isPlaying());
        // A source added after the controller must never have started, hence serial 0. With the
        // source first, the test asks only that it is silent now and leaves the serial open.
        if (order == Order::KeeperFirst) {
            EXPECT_EQ(secondSource->playSerial(), 0u);
        }
        EXPECT_EQ(BgSoundController::instance, first);

        world.Step();
        EXPECT_FALSE(secondRef) << "the whole object goes, music source and all";
        EXPECT_EQ(Keepers(world), 1);
        EXPECT_TRUE(firstSource->isPlaying());
        EXPECT_EQ(firstSource->playSerial(), 1u);
    }
}

TEST_F(KeeperTest, AfterTheKeeperIsGoneTheNextOneTakesOver) {
    RegisterMusicScene(w, "First", "Music");
    RegisterMusicScene(w, "Second", "SecondMusic");
    w.Load("First");
    pz::Destroy(w.Find("Music"));
    w.Step();
    // The reference reads as empty once its object is destroyed, and that lets the controller of
    // the next scene register.
    EXPECT_FALSE(BgSoundController::instance);

    w.Load("Second");
    w.Step();
    GameObject* second = w.Find("SecondMusic");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(BgSoundController::instance.get(), second->GetComponent<BgSoundController>());
    EXPECT_TRUE(second->GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(second->scene()->name, "DontDestroyOnLoad");
}

TEST_F(KeeperTest, ReloadingTheFirstSceneKeepsOneMusic) {
    RegisterMusicScene(w, "First", "Music");
    w.Load("First");
    Ref<BgSoundController> first = BgSoundController::instance;
    // Every reload builds another object called "Music", which has to go within one step while the
    // first stays registered.
    for (int i = 0; i < 3; ++i) {
        w.Load("First");
        w.Step();
        EXPECT_EQ(Keepers(w), 1);
        EXPECT_EQ(BgSoundController::instance, first);
    }
}
