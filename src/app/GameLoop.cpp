#include "app/GameLoop.h"

#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "app/Autoplay.h"
#include "app/Monkey.h"
#include "app/Recording.h"
#include "app/ScriptFile.h"
#include "app/ScriptRunner.h"
#include "app/Services.h"
#include "app/StopSignals.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/DataFolder.h"
#include "platform/data/Files.h"
#include "platform/scene/Audio.h"
#include "platform/services/Frontend.h"
#include "state/SaveData.h"
#include "promotion/PromotionSettings.h"
#include "scenes/GameScenes.h"
#include "script/InputEcho.h"
#include "script/Options.h"
#include "script/Script.h"

namespace pz {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kTimeSlack = 1e-9;

bool LoadScript(const std::string& file, std::vector<ScriptCommand>& commands, std::ostream& err) {
    std::string text, error;
    if (!ReadScriptFile(file, text, error)) {
        err << "pizza-game: cannot read the script " << Echo(file) << ": " << error << "\n";
        return false;
    }
    if (!ParseScript(text, commands, error)) {
        err << "pizza-game: script " << Echo(file) << " " << error << "\n";
        return false;
    }
    return true;
}

// How a script asks the run to start: its seed and first scene, if it names them.
struct ScriptStart {
    std::optional<std::uint32_t> seed;
    std::string scene;
};

ScriptStart StartOf(const std::vector<ScriptCommand>& commands) {
    ScriptStart start;
    for (const auto& c : commands) {
        if (c.kind == ScriptCommand::Kind::Seed) start.seed = c.seed;
        if (c.kind == ScriptCommand::Kind::StartScene) start.scene = c.text;
    }
    return start;
}

std::string Join(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// False when another copy of the game holds the folder.
bool PrepareDataFolder(Engine& engine, const Options& options, IFrontend* frontend, std::ostream& err) {
    std::string folder = options.dataDir.empty() ? Files::DefaultDataFolder() : options.dataDir;
    if (ClaimDataFolder(folder) == DataFolderClaim::InUse) {
        err << "pizza-game: the data folder " << Echo(folder) << " is in use by another copy of the game\n";
        // Launched from a desktop nobody reads standard error; a run that plays
        // by itself (a script, the autoplay) must never wait for a click.
        if (frontend && options.script.empty() && !options.autoplay)
            frontend->Tell("Pizza Chef is already open",
                           "Pizza Chef is already open on this computer.\nLook for its window, or close it first.");
        return false;
    }
    engine.SetDataFolder(folder);
    return true;
}

}  // namespace

RunSetup::RunSetup()
    : registerScenes(RegisterGameScenes), firstScene(kFirstScene), out(&std::cout), err(&std::cerr) {}

// Everything one run holds, from the start to its end.
struct GameRun::State {
    State(const Options& o, IFrontend* f, const RunSetup& s) : options(o), frontend(f), setup(s) {}
    Options options;
    IFrontend* frontend;
    RunSetup setup;
    // In the order a run makes them, so they go in the reverse one.
    std::optional<ScriptRunner> script;
    std::optional<Autoplay> autoplay;
    std::optional<Monkey> monkey;
    std::optional<Engine> engine;
    std::optional<Recorder> recorder;
    std::optional<StopSignals> signals;
    double loopTime = 0;
    int code = kExitOk;
    std::string cutShort;  // why the loop ended before the script did
    bool started = false, running = false;
};

GameRun::GameRun(const Options& options, IFrontend* frontend, const RunSetup& setup)
    : s_(std::make_unique<State>(options, frontend, setup)) {}
GameRun::~GameRun() = default;

int GameRun::code() const { return s_->code; }

bool GameRun::Start() {
    State& s = *s_;
    const Options& options = s.options;
    IFrontend* frontend = s.frontend;
    const RunSetup& setup = s.setup;
    std::ostream& out = *setup.out;
    std::ostream& err = *setup.err;
    auto refuse = [&s] {
        s.code = kExitUsage;
        return false;
    };

    ScriptStart scripted;
    if (!options.script.empty()) {
        std::vector<ScriptCommand> commands;
        if (!LoadScript(options.script, commands, err)) return refuse();
        scripted = StartOf(commands);
        s.script.emplace(std::move(commands), out, err);
    }
    // The command line beats the script, as it does a file's defaults.
    if (!options.scene.empty() && !scripted.scene.empty() && options.scene != scripted.scene)
        err << "pizza-game: note: --scene " << Echo(options.scene) << " is used, not the script's start-scene "
            << Echo(scripted.scene) << "\n";
    if (options.seed && scripted.seed && *options.seed != *scripted.seed)
        err << "pizza-game: note: --seed " << *options.seed << " is used, not the script's seed " << *scripted.seed
            << "\n";
    std::optional<std::uint32_t> seed = options.seed ? options.seed : scripted.seed;
    // A recording needs a seed to write down; a run given none gets one of its own.
    if (!options.record.empty() && !seed) seed = std::random_device{}();
    // A child's game in the window gets one too, so the grown-up gate asks
    // something new at every start; scripts, the autoplay and headless runs
    // keep the fixed default, and a script can answer what it printed.
    if (!seed && options.script.empty() && !options.autoplay && !options.headless) seed = std::random_device{}();

    if (options.autoplay) s.autoplay.emplace(*options.autoplay, out, err);
    // The monkey plays from a seed, so the run it makes can be made again.
    if (options.monkey && !seed) seed = std::random_device{}();
    if (options.monkey) s.monkey.emplace(*options.monkey, *seed, out, err);

    Engine& engine = s.engine.emplace();
    if (setup.registerScenes) setup.registerScenes(engine);
    std::string first = !options.scene.empty() ? options.scene : !scripted.scene.empty() ? scripted.scene : setup.firstScene;
    if (!engine.HasScene(first)) {
        err << "pizza-game: unknown scene '" << Echo(first) << "'; the scenes are: " << Join(engine.sceneNames()) << "\n";
        return refuse();
    }
    if (!PrepareDataFolder(engine, options, frontend, err)) return refuse();
    // Pictures drawn at start are read back next time rather than drawn again.
    if (frontend) frontend->KeepPicturesIn(Files::Join(engine.dataFolder(), "picture-cache"));
    // What the run writes for the player never replaces the game's own files.
    for (const auto& [flag, path] : {std::pair{"--record", &options.record}, std::pair{"--screenshot", &options.screenshot}}) {
        if (!path->empty() && IsDataFolderFile(engine.dataFolder(), *path)) {
            err << "pizza-game: " << flag << " " << Echo(*path) << " would write over the game's own file in the data folder\n";
            return refuse();
        }
    }
    if (!options.record.empty()) {
        if (!options.script.empty() && Files::SameFile(options.record, options.script)) {
            err << "pizza-game: --record " << Echo(options.record) << " would write over the script it plays\n";
            return refuse();
        }
        std::string error;
        s.recorder.emplace(options.record, *seed, first);
        if (!s.recorder->Start(engine, error)) {
            err << "pizza-game: cannot write the recording " << Echo(options.record) << ": " << error << "\n";
            return refuse();
        }
    }
    if (seed) Random::InitState(*seed);
    engine.assetsFolder = AssetsFolder();
    if (setup.installServices) InstallServices(engine);
    if (!options.promoBase.empty()) PromotionSettings::OverrideBase(options.promoBase);

    if (frontend) {
        engine.SetSystem(&frontend->system());
        // Preparing a scene's pictures takes as many frames as the machine
        // needs; a recording must see scenes arrive on the frame a headless
        // replay does, so it lets the pictures come as they are first drawn.
        if (!s.recorder) engine.preloadTasks = [frontend](Scene& sc) { return frontend->PreloadTasks(sc); };
    }
    if (options.logScenes)
        engine.onSceneChanged = [&out](const std::string& name) { out << "scene: " << name << std::endl; };

    // A frame of no time builds the first scene, so a script starts in it.
    engine.LoadScene(first);
    engine.Step(0);
    // Every sound of the game follows the player's two switches, whichever
    // scene set them; read when the frame is drawn, so a save file loaded or
    // a switch flipped in this frame counts already.
    if (frontend)
        engine.render = [frontend, &engine] {
            AudioListener::SetChannels(SaveData::Instance().isSound, SaveData::Instance().isMusic);
            frontend->Render(engine);
        };

    // The hint comes once Ctrl+C is caught, so whoever reads it can stop the run cleanly.
    s.signals.emplace();
    if (!frontend && !options.seconds && !s.script && !s.autoplay && !s.monkey)
        err << "pizza-game: running headless with no --seconds and no --script; press Ctrl+C to stop\n";
    s.started = s.running = true;
    return true;
}

bool GameRun::Frame() {
    State& s = *s_;
    if (!s.running) return false;
    const Options& options = s.options;
    IFrontend* frontend = s.frontend;
    Engine& engine = *s.engine;
    auto end = [&s] {
        s.running = false;
        return false;
    };
    if (int sig = StopSignals::received()) {
        s.cutShort = StopSignals::Describe(sig);
        return end();
    }
    if (frontend && !frontend->PumpEvents(engine)) {
        s.cutShort = "the window was closed";
        return end();
    }
    bool scriptWantsFrame = false;
    if (s.script && !s.script->finished()) {
        auto status = s.script->BeforeFrame(engine, s.loopTime);
        if (status == ScriptRunner::Status::Failed) {
            s.code = s.script->exitCode();
            return end();
        }
        scriptWantsFrame = status == ScriptRunner::Status::NeedsFrame;
    }
    if (s.monkey) {
        if (s.monkey->BeforeFrame(engine, s.loopTime) != Monkey::Status::NeedsFrame) {
            s.code = s.monkey->exitCode();
            return end();
        }
        scriptWantsFrame = true;
    }
    if (s.autoplay) {
        auto status = s.autoplay->BeforeFrame(engine, s.loopTime);
        if (status != Autoplay::Status::NeedsFrame) {
            s.code = s.autoplay->exitCode();
            return end();
        }
        scriptWantsFrame = true;
    }
    if (engine.quitRequested()) {
        s.cutShort = "the game quit";
        return end();
    }
    if (!scriptWantsFrame) {
        bool over = options.seconds ? s.loopTime + kTimeSlack >= *options.seconds : s.script.has_value();
        if (over) return end();
    }
    // A recording runs on the headless clock, so each game-time wait ends
    // on the same frame in the replay.
    double real = frontend ? frontend->FrameSeconds() : kHeadlessFrame;
    double dt = s.recorder ? kHeadlessFrame : real;
    if (s.recorder) s.recorder->BeforeStep(engine);
    engine.Step(dt);
    if (s.recorder) s.recorder->AfterStep(engine);
    s.loopTime += dt;
    if (frontend) frontend->Present();
    return true;
}

int GameRun::Finish() {
    State& s = *s_;
    if (!s.started) return s.code;
    s.started = s.running = false;
    const Options& options = s.options;
    IFrontend* frontend = s.frontend;
    Engine& engine = *s.engine;
    std::ostream& err = *s.setup.err;
    int& code = s.code;
    if (code == kExitOk && s.monkey && !s.monkey->finished()) {
        err << "pizza-game: the run ended (" << s.cutShort << ") before the monkey's time was up\n";
        code = StopSignals::received() ? 128 + StopSignals::received() : kExitFailed;
    }
    if (code == kExitOk && s.autoplay && !s.autoplay->finished()) {
        err << "pizza-game: the run ended (" << s.cutShort << ") before the autoplay had made its pizzas\n";
        code = StopSignals::received() ? 128 + StopSignals::received() : kExitFailed;
    }
    if (code == kExitOk && s.script && !s.script->finished()) {
        err << "pizza-game: the run ended (" << s.cutShort << ") before the script did, at line " << s.script->line()
            << "\n";
        code = StopSignals::received() ? 128 + StopSignals::received() : kExitFailed;
    }

    if (s.recorder) {
        std::string error;
        if (!s.recorder->Finish(engine, error)) {
            err << "pizza-game: the recording " << Echo(options.record) << " could not be written: " << error << "\n";
            if (code == kExitOk) code = kExitFailed;
        }
    }

    if (!options.screenshot.empty()) {
        if (!frontend) {
            err << "pizza-game: no screenshot: this run has no window front end (--headless, or none could be made)\n";
            if (code == kExitOk) code = kExitFailed;
        } else if (!frontend->SaveScreenshot(options.screenshot)) {
            err << "pizza-game: the screenshot " << Echo(options.screenshot) << " could not be written\n";
            if (code == kExitOk) code = kExitFailed;
        }
    }
    return code;
}

int RunGame(const Options& options, IFrontend* frontend, const RunSetup& setup) {
    GameRun run(options, frontend, setup);
    if (!run.Start()) return run.code();
    while (run.Frame()) {
    }
    return run.Finish();
}

}  // namespace pz
