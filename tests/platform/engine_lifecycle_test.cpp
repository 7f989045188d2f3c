/*
 * Pins down when the engine calls component handlers and what scene loads, activation and
 * destruction do to objects, with further tests for transforms and for several engines alive at
 * once. Recorder components append to one shared list through gCalls, which the fixture sets for
 * the length of a test. A test usually builds a scene, steps past the startup calls, clears the
 * list and then compares what one action adds. The order matters because loads and destruction
 * take effect during a step, while activation calls its handlers at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

// Global because the scene builders capture nothing and the recorders they create need a way to
// the test's list.
std::vector<std::string>* gCalls = nullptr;

// Records every handler the engine calls, with its object's name.
class Recorder : public Component {
public:
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }
    void Start() override { note("Start"); }
    // Off by default, so that the exact list comparisons don't depend on how many frames were
    // stepped.
    void Update() override { if (logUpdates) note("Update"); }
    void OnDestroy() override { note("OnDestroy"); }
    bool logUpdates = false;

private:
    // The null check matters at the end of a test: calls is destroyed before w, so a handler run
    // while the world goes down must not write to it.
    void note(const char* what) { if (gCalls) gCalls->push_back(gameObject().name + "." + what); }
};

struct LifecycleTest : ::testing::Test {
    HeadlessWorld w;
    std::vector<std::string> calls;
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
};

TEST_F(LifecycleTest, SceneLoadRunsCreatedAndEnabledObjectByObjectThenStartNextFrame) {
    w.engine.RegisterScene("S", []() {
        auto* a = GameObject::Create("A");
        a->AddComponent<Recorder>();
        auto* b = GameObject::Create("B", a);
        b->AddComponent<Recorder>();
        auto* hidden = GameObject::Create("Hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Recorder>();
    });
    // Only asks for the load. The next step builds the scene and wakes its objects, and Start
    // waits for the step after that.
    w.engine.LoadScene("S");
    w.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    calls.clear();
    w.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Start", "B.Start"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "S");
}

TEST_F(LifecycleTest, BuilderSettingsAreInPlaceBeforeAwake) {
    struct Reader : Component {
        int setting = 0;
        // Tells the failures apart: -1 means Awake never ran, 0 that it ran before the builder had
        // set the value.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = setting; }
    };
    w.engine.RegisterScene("S", []() { GameObject::Create("R")->AddComponent<Reader>()->setting = 7; });
    w.Load("S");
    EXPECT_EQ(w.Find("R")->GetComponent<Reader>()->seenInAwake, 7);
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndActivationAwakensLateObjects) {
    w.EmptyScene();
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent);
    // Switched off before the component is added, so that Awake is held back until the first
    // activation.
    child->SetActive(false);
    child->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());  // inactive: not awake yet
    child->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    calls.clear();
    // The child's own flag stays true; it is inactive only through its parent, and gets OnDisable
    // without a step.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"C.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNone) {
    w.EmptyScene();
    auto* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    Ref<GameObject> ref(a);
    // Lets Start run now, so that clearing the list leaves only the calls made by the destruction.
    w.Step();  // started
    calls.clear();
    Destroy(a);
    EXPECT_TRUE(ref);  // still there until the frame ends
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneChangeDestroysOldObjectsButKeepsDontDestroyOnLoad) {
    w.engine.RegisterScene("One", []() {
        GameObject::Create("Keeper")->AddComponent<Recorder>();
        GameObject::Create("Gone")->AddComponent<Recorder>();
    });
    w.engine.RegisterScene("Two", []() {});
    w.Load("One");
    // Has to come before the next load, which destroys what is still in the old scene. Keeper then
    // gets no calls at all, not even OnDisable.
    DontDestroyOnLoad(w.Find("Keeper"));
    Ref<GameObject> keeper(w.Find("Keeper")), gone(w.Find("Gone"));
    w.Step();  // started
    calls.clear();
    w.Load("Two");
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(gone);
    EXPECT_EQ(calls, (std::vector<std::string>{"Gone.OnDisable", "Gone.OnDestroy"}));
    EXPECT_NE(ResolvePath(w.engine, "Keeper"), nullptr);  // found in the keep-alive scene
}

TEST_F(LifecycleTest, UnknownSceneLogsAndKeepsTheCurrentOne) {
    w.EmptyScene("Here");
    w.engine.LoadScene("Nowhere");
    w.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Here");
    EXPECT_TRUE(w.log.Contains("Nowhere"));
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressOfPreparationThenActivates) {
    int prepared = 0;
    w.engine.preloadTasks = [&](Scene&) {
        std::vector<std::function<void()>> tasks;
        // The tasks run after the hook has returned, so they may refer to prepared, which lives in
        // the test body, but not to i or tasks.
        for (int i = 0; i < 3; ++i) tasks.push_back([&] { prepared++; });
        return tasks;
    };
    w.engine.RegisterScene("Next", []() { GameObject::Create("X"); });
    w.EmptyScene("Here");
    auto op = SceneManager::LoadSceneAsync("Next");
    // Set before the first step, so the load can finish preparing but not switch scenes. Progress
    // then waits at 0.9.
    op->allowSceneActivation = false;
    w.Step(3);
    EXPECT_EQ(prepared, 3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Here");
    op->allowSceneActivation = true;
    w.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
}

TEST_F(LifecycleTest, ComponentSearchesOverObjectsChildrenAndParents) {
    w.EmptyScene();
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid", root);
    auto* leaf = GameObject::Create("Leaf", mid);
    auto* r = leaf->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(root->GetComponentInParent<Recorder>(), nullptr);
    // Leaf's own flag is untouched, but an inactive parent is enough to hide it from searches that
    // don't ask for inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_TRUE(w.engine.FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(w.engine.FindObjectsOfType<Recorder>(true).size(), 1u);
}

TEST(TransformTest, WorldPositionScaleAndRotationCompose) {
    HeadlessWorld w;
    w.EmptyScene();
    auto* parent = GameObject::Create("P");
    parent->localPosition = {100, 50, 0};
    parent->localScale = {2, 2, 1};
    parent->localEulerAngles = {0, 0, 90};
    auto* child = GameObject::Create("C", parent);
    child->localPosition = {10, 0, 0};
    // Scale, then rotation, then offset: (10, 0) doubles to (20, 0), turns by 90 degrees to (0,
    // 20), and adding (100, 50) gives (100, 70).
    Vector3 p = child->position();
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 70, 1e-3);
    EXPECT_FLOAT_EQ(child->lossyScale().x, 2);
    // Works back through the parent: world (0, 0) is local (-25, 50) here.
    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-3);
    EXPECT_NEAR(child->position().y, 0, 1e-3);
    // Passing true keeps the world placement, so the local scale goes from 1 to the 2 that came
    // from the parent.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->localPosition.x, 0, 1e-3);
    EXPECT_FLOAT_EQ(child->localScale.x, 2);
}

}  // namespace

// Does not use the fixture, whose own world would leave an engine current at the end.
TEST(EngineStackTest, EnginesAndLogCapturesMayEndInAnyOrder) {
    auto a = std::make_unique<HeadlessWorld>();
    auto b = std::make_unique<HeadlessWorld>();
    EXPECT_EQ(&Engine::Current(), &b->engine);
    // Removing an engine that isn't the newest must leave the current one alone, so this can't be
    // a plain pop from the top.
    a.reset();  // the older one goes first
    EXPECT_EQ(&Engine::Current(), &b->engine);
    Debug::Log("still captured");
    EXPECT_TRUE(b->log.Contains("still captured"));
    b.reset();
    EXPECT_FALSE(Engine::HasCurrent());
}

TEST_F(LifecycleTest, AnObjectDestroyedWhileLoadingNeverStartsOrUpdates) {
    struct SelfRemover : Component {
        void Awake() override { pz::Destroy(&gameObject()); }
    };
    w.engine.RegisterScene("S", []() {
        auto* copy = GameObject::Create("Copy");
        copy->AddComponent<SelfRemover>();
        // Update logging is switched on here, or the check for Child.Update could never fail.
        GameObject::Create("Child", copy)->AddComponent<Recorder>()->logUpdates = true;
    });
    w.Load("S");
    // Two more frames give a wrongly kept child the chance to start and update. Other handlers,
    // such as Awake, are allowed.
    w.Step(2);
    for (const auto& c : calls) {
        EXPECT_NE(c, "Child.Start");
        EXPECT_NE(c, "Child.Update");
    }
    EXPECT_EQ(ResolvePath(w.engine, "Copy"), nullptr);
}

TEST_F(LifecycleTest, SearchesSkipObjectsDestroyedThisFrame) {
    w.EmptyScene();
    auto* parent = GameObject::Create("P");
    GameObject::Create("C", parent)->AddComponent<Recorder>();
    EXPECT_EQ(w.engine.FindObjectsOfType<Recorder>().size(), 1u);
    // No step follows, so the objects still exist; the search must already pass over the child of
    // a destroyed parent.
    Destroy(parent);
    EXPECT_TRUE(w.engine.FindObjectsOfType<Recorder>().empty());
}
