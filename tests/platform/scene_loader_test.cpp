/*
 * Follows scenes from registration through building to activation and unloading. A scene is a name
 * with a builder function; requesting it makes the loader run the builder into a separate scene,
 * which takes over only when it is made active. One test makes the loader's calls by hand, while
 * the others go through SceneManager or the world's Load and let frames do the work. gAwakes tells
 * whether the objects of a built scene have come to life yet.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneRegistry.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

int gAwakes = 0;
struct Counted : Component {
    void Awake() override { gAwakes++; }
};

struct SceneLoaderTest : ::testing::Test {
    HeadlessWorld w;
    void SetUp() override { gAwakes = 0; }
};

TEST(SceneRegistryTest, NamesAreSortedAndASecondRegistrationReplacesTheFirst) {
    SceneRegistry registry;
    std::string built;
    registry.Register("Splash", [&] { built = "first"; });
    registry.Register("Consent", [] {});
    registry.Register("Splash", [&] { built = "second"; });
    // Consent was registered between the two Splash entries, so this shows the sorting as well as
    // the single entry left for Splash.
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"Consent", "Splash"}));
    ASSERT_NE(registry.Find("Splash"), nullptr);
    (*registry.Find("Splash"))();
    EXPECT_EQ(built, "second");
    EXPECT_EQ(registry.Find("Nowhere"), nullptr);
    EXPECT_FALSE(registry.Has("Nowhere"));
}

// The builder fills a scene of its own; nothing runs until it is made active.
TEST_F(SceneLoaderTest, ABuiltSceneWaitsOffToTheSideUntilItIsActive) {
    Scene* seenWhileBuilding = nullptr;
    w.engine.RegisterScene("Next", [&] {
        seenWhileBuilding = w.engine.creationScene();
        GameObject::Create("X")->AddComponent<Counted>();
    });
    Scene& here = w.EmptyScene("Here");
    SceneLoader& loader = w.engine.loader();
    loader.Request("Next");
    auto ready = loader.TakeReady(nullptr);
    ASSERT_NE(ready.scene, nullptr);
    // While a builder runs, creationScene is the new scene, which is how a plain
    // GameObject::Create inside it lands there and not in the active one.
    EXPECT_EQ(seenWhileBuilding, ready.scene.get());
    EXPECT_EQ(ready.scene->roots().size(), 1u);
    EXPECT_EQ(gAwakes, 0);
    EXPECT_EQ(loader.active(), &here);
    EXPECT_FALSE(loader.hasPending());

    // This ends the scene that here refers to, so here must not be used from now on.
    loader.UnloadAll();
    Scene& next = loader.MakeActive(std::move(ready.scene));
    EXPECT_EQ(loader.active(), &next);
    auto loaded = loader.loaded();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], &next);
    EXPECT_EQ(loaded[1]->name, "DontDestroyOnLoad");  // the keep-alive scene, last
}

TEST_F(SceneLoaderTest, ALaterRequestReplacesAnEarlierPendingOne) {
    int builtA = 0;
    w.engine.RegisterScene("A", [&] { builtA++; });
    w.engine.RegisterScene("B", [] {});
    w.EmptyScene("Here");
    auto op = SceneManager::LoadSceneAsync("A");
    w.Step();  // A is built and begins preparing
    SceneManager::LoadScene("B");
    w.Step(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(builtA, 1);
    EXPECT_FALSE(op->isDone);  // the replaced load never completes
}

TEST_F(SceneLoaderTest, AnUnknownSceneLogsAndItsOperationNeverProgresses) {
    w.EmptyScene("Here");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // The name is turned down at the request itself, so nothing is pending and the current scene
    // stays. The caller still gets an operation to read, but one that waits for isDone would wait
    // for ever.
    EXPECT_FALSE(w.engine.loader().hasPending());
    w.Step(3);
    EXPECT_EQ(op->progress, 0);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Here");
    EXPECT_TRUE(w.log.Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(SceneLoaderTest, AnAsyncLoadWithNothingToPrepareWaitsAtNineTenthsUntilAllowed) {
    w.engine.RegisterScene("Next", [] { GameObject::Create("X")->AddComponent<Counted>(); });
    w.EmptyScene("Here");
    auto op = SceneManager::LoadSceneAsync("Next");
    // Set before the first Step; with nothing to prepare, the load could otherwise finish during
    // the four frames below.
    op->allowSceneActivation = false;
    w.Step(4);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(gAwakes, 0);
    op->allowSceneActivation = true;
    w.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(gAwakes, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
}

TEST_F(SceneLoaderTest, AChildKeptAliveLeavesItsParentAndOutlivesTheScene) {
    w.engine.RegisterScene("Next", [] {});
    w.EmptyScene("Here");
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Music", parent);
    // Refs turn false once their object is destroyed, so they can be asked after the load, when
    // the raw parent pointer is dead.
    Ref<GameObject> keptParent(parent), kept(child);
    DontDestroyOnLoad(child);
    EXPECT_EQ(child->parent(), nullptr);
    w.Load("Next");
    EXPECT_FALSE(keptParent);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->scene()->name, "DontDestroyOnLoad");
}

}  // namespace
