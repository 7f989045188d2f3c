/*
 * Runs the whole program inside a test and hands back its exit code and its two output streams.
 * AppRun::Run builds the command line, writes the script file and calls RunProgram with the scenes
 * registered here, whose small components turn input into visible text, colours or counters that a
 * script or a test can read. FramesSeen and Rolled carry values out of a run after its scene has
 * gone. ExpectRuns checks a table of such runs, and FakeFrontend records the calls made to a
 * window.
 */
#include "AppFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "app/Program.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Input.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "state/Vorn_SaveLoad.h"

namespace pz::apptest {

namespace {

Text* MakeText(const std::string& name, GameObject* parent, const std::string& text, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->size = {300, 60};
    return t;
}

Button* MakeButton(const std::string& name, GameObject* parent, Vector3 at, const std::string& label) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    go->AddComponent<Image>()->size = {200, 80};
    auto* b = go->AddComponent<Button>();
    MakeText("Label", go, label, {0, 0, 0});
    return b;
}

// Counts its own frames into its Text.
struct FrameCounter : Component {
    int frames = 0;
    void Update() override {
        FramesSeen() = ++frames;
        GetComponent<Text>()->text = std::to_string(frames);
    }
};

struct Roller : Component {
    // The result is never negative, so the initial -1 of Rolled() means that nothing has rolled
    // yet.
    void Start() override { Rolled() = Random::Range(0, 1 << 30); }
};

// Echoes the field's text into a child label, so a script can read it.
struct FieldEcho : Component {
    Ref<Text> shown;
    void Update() override {
        if (shown) shown->text = GetComponent<InputField>()->text;
    }
};

// Turns its sprite red when tapped.
struct TapMarker : Component {
    void OnMouseUp() override { GetComponent<SpriteRenderer>()->color = {1, 0, 0, 1}; }
};

// Follows the pointer while dragged; says so when it reaches the plate.
struct Dragger : Component {
    Ref<Text> status;
    void OnMouseDrag() override {
        // The pointer is in screen coordinates and the object in world coordinates; z is set to 0
        // to keep the piece in the plane of the others.
        Vector3 w = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
        gameObject().SetPosition({w.x, w.y, 0});
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        if (status && other.gameObject().name == "Plate") status->text = "dropped";
    }
};

struct KeyWatcher : Component {
    Ref<Text> status;
    void Update() override {
        if (Input::GetKeyUp("escape") && status) status->text = "escape";
        if (Input::GetKeyUp("q")) Application::Quit();
        if (Input::GetKeyUp("o")) Application::OpenURL("https://studio.example/privacy");
    }
};

struct SignalRaiser : Component {
    int frames = 0;
    void Update() override {
        // Raises the signal once, in the third frame, when the main loop is already running.
        if (++frames == 3) std::raise(SIGINT);
    }
};

GameObject* MakeCamera() {
    GameObject* cam = GameObject::Create("MainCamera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    return cam;
}

void BuildPlay() {
    MakeCamera();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    MakeText("Title", canvas, "Hello", {0, 300, 0});
    Ref<Text> counter(MakeText("Counter", canvas, "0", {0, 240, 0}));
    // The count lives on the heap and is shared by every copy of the listener, so it outlasts this
    // function and stays one count.
    auto taps = std::make_shared<int>(0);
    MakeButton("Button", canvas, {-400, 200, 0}, "Tap")->AddListener([counter, taps] {
        if (counter) counter->text = std::to_string(++*taps);
    });
    MakeButton("GoButton", canvas, {400, 200, 0}, "Go")->AddListener([] { SceneManager::LoadScene("Other"); });

    GameObject* hidden = GameObject::Create("Hidden", canvas);
    MakeText("Inner", hidden, "secret", {0, 0, 0});
    hidden->SetActive(false);

    GameObject* field = GameObject::Create("Field", canvas);
    field->localPosition = {0, 120, 0};
    field->AddComponent<Image>()->size = {300, 60};
    field->AddComponent<InputField>();
    field->AddComponent<FieldEcho>()->shown = MakeText("Shown", field, "", {0, 0, 0});

    Ref<Text> status(MakeText("Status", canvas, "", {0, 60, 0}));
    MakeText("Frames", canvas, "0", {500, 300, 0})->gameObject().AddComponent<FrameCounter>();
    GameObject::Create("Keys")->AddComponent<KeyWatcher>()->status = status;

    GameObject* row = GameObject::Create("Row");
    // Three objects share the name "Item", at x = -200, 0 and 200, so a name alone does not tell
    // them apart.
    for (int i = 0; i < 3; ++i) {
        GameObject* item = GameObject::Create("Item", row);
        item->localPosition = {-200.0f + 200.0f * float(i), -250, 0};
        item->AddComponent<SpriteRenderer>()->size = {100, 100};
        item->AddComponent<BoxCollider2D>()->size = {100, 100};
        item->AddComponent<TapMarker>();
    }

    GameObject* piece = GameObject::Create("Piece");
    piece->localPosition = {-400, -100, 0};
    piece->AddComponent<BoxCollider2D>()->size = {80, 80};
    piece->AddComponent<Dragger>()->status = status;

    GameObject* plate = GameObject::Create("Plate");
    // The plate reaches from x = 320 to 480 and the piece is 40 wide on each side of its centre,
    // so a piece dragged to the right from -400 begins to touch it at about x = 280.
    plate->localPosition = {400, -100, 0};
    auto* trigger = plate->AddComponent<BoxCollider2D>();
    trigger->size = {160, 160};
    trigger->isTrigger = true;
}

}  // namespace

void RegisterTestScenes(Engine& engine) {
    engine.RegisterScene("Play", BuildPlay);
    engine.RegisterScene("Other", []() { GameObject::Create("Marker"); });
    engine.RegisterScene("Signal", []() { GameObject::Create("Raiser")->AddComponent<SignalRaiser>(); });
    engine.RegisterScene("Dice", []() { GameObject::Create("Roller")->AddComponent<Roller>(); });
}

// A function-local static outlives the engine of a run, which lets a test read the count after the
// program has returned.
int& FramesSeen() {
    static int frames = 0;
    return frames;
}

int& Rolled() {
    static int value = -1;
    return value;
}

namespace {

// Hands the loop a window the test keeps: every call goes to `to`.
class BorrowedFrontend : public IFrontend {
public:
    // The loop receives ownership of this wrapper and may destroy it, while the wrapped window
    // stays with the test, which can inspect it afterwards. The window must outlive the run.
    explicit BorrowedFrontend(IFrontend& to) : to_(to) {}
    bool PumpEvents(Engine& e) override { return to_.PumpEvents(e); }
    void Render(Engine& e) override { to_.Render(e); }
    void Present() override { to_.Present(); }
    bool SaveScreenshot(const std::string& path) override { return to_.SaveScreenshot(path); }
    double FrameSeconds() override { return to_.FrameSeconds(); }
    ISystemServices& system() override { return to_.system(); }
    std::vector<std::function<void()>> PreloadTasks(Scene& s) override { return to_.PreloadTasks(s); }

private:
    IFrontend& to_;
};

}  // namespace

RunResult AppRun::Run(std::vector<std::string> args, const std::string& script, IFrontend* frontend) {
    // The run's own folder first: a later --data-dir in `args` wins.
    std::vector<std::string> line = {"--data-dir", data.path};
    if (!frontend) line.push_back("--headless");
    line.insert(line.end(), args.begin(), args.end());
    if (!script.empty()) {
        // The stream is a temporary that closes at the end of the statement, so the script is
        // completely on disk before the program opens it.
        std::ofstream(scriptPath()) << script;
        line.insert(line.end(), {"--script", scriptPath()});
    }
    // The counter is shared by all runs in this process, so it starts again at 0 for each.
    FramesSeen() = 0;
    ProcessState::ResetAll();  // each run is a process of its own
    std::ostringstream out, err;
    RunSetup setup;
    setup.registerScenes = RegisterTestScenes;
    setup.firstScene = "Play";
    setup.installServices = false;
    setup.out = &out;
    setup.err = &err;
    // The pointer is followed only when a window is asked for. With no frontend the line above
    // holds --headless instead.
    WindowMaker window = [frontend](const FrontendOptions&, std::string&) -> std::unique_ptr<IFrontend> {
        return std::make_unique<BorrowedFrontend>(*frontend);
    };
    RunResult r;
    r.code = RunProgram(line, window, setup);
    r.out = out.str();
    r.err = err.str();
    return r;
}

void ExpectRuns(const std::vector<RunCase>& cases) {
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh AppRun for each case, so no case sees the files of the one before.
        AppRun app;
        RunResult r = app.Run(c.args, c.script);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(r.out, c.out);
        // An empty errHas means that the error output must be completely empty, not that it goes
        // unchecked.
        if (c.errHas.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
        }
        if (!c.errLacks.empty()) {
            EXPECT_EQ(r.err.find(c.errLacks), std::string::npos) << r.err;
        }
    }
}

bool FakeFrontend::PumpEvents(Engine&) {
    calls.push_back("pump");
    // A negative count keeps the window open; a count of 2 answers true, true and then false.
    if (pumpsBeforeClose < 0) return true;
    return pumpsBeforeClose-- > 0;
}

int FakeFrontend::steps() const { return int(std::count(calls.begin(), calls.end(), "frame")); }

}  // namespace pz::apptest
