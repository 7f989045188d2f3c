#include "app/GameLoop.h"

#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "app/Autoplay.h"
#include "app/InputEcho.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "app/Script.h"
#include "app/ScriptFile.h"
#include "app/ScriptRunner.h"
#include "app/Services.h"
#include "app/StopSignals.h"
#include "platform/Engine.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Frontend.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "promotion/PromotionSettings.h"
#include "scenes/GameScenes.h"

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
bool PrepareDataFolder(Engine& engine, const Options& options, std::ostream& err) {
    std::string folder = options.dataDir.empty() ? Files::DefaultDataFolder() : options.dataDir;
    if (ClaimDataFolder(folder) == DataFolderClaim::InUse) {
        err << "pizza-game: the data folder " << Echo(folder) << " is in use by another copy of the game\n";
        return false;
    }
    engine.SetDataFolder(folder);
    return true;
}

}  // namespace

RunSetup::RunSetup()
    : registerScenes(RegisterGameScenes), firstScene(kFirstScene), out(&std::cout), err(&std::cerr) {}

int RunGame(const Options& options, IFrontend* frontend, const RunSetup& setup) {
    std::ostream& out = *setup.out;
    std::ostream& err = *setup.err;

    std::optional<ScriptRunner> script;
    ScriptStart scripted;
    if (!options.script.empty()) {
        std::vector<ScriptCommand> commands;
        if (!LoadScript(options.script, commands, err)) return kExitUsage;
        scripted = StartOf(commands);
        script.emplace(std::move(commands), out, err);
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

    std::optional<Autoplay> autoplay;
    if (options.autoplay) autoplay.emplace(*options.autoplay, out, err);

    Engine engine;
    if (setup.registerScenes) setup.registerScenes(engine);
    std::string first = !options.scene.empty() ? options.scene : !scripted.scene.empty() ? scripted.scene : setup.firstScene;
    if (!engine.HasScene(first)) {
        err << "pizza-game: unknown scene '" << Echo(first) << "'; the scenes are: " << Join(engine.sceneNames()) << "\n";
        return kExitUsage;
    }
    if (!PrepareDataFolder(engine, options, err)) return kExitUsage;
    std::optional<Recorder> recorder;
    if (!options.record.empty()) {
        if (!options.script.empty() && Files::SameFile(options.record, options.script)) {
            err << "pizza-game: --record " << Echo(options.record) << " would write over the script it plays\n";
            return kExitUsage;
        }
        std::string error;
        recorder.emplace(options.record, *seed, first);
        if (!recorder->Start(engine, error)) {
            err << "pizza-game: cannot write the recording " << Echo(options.record) << ": " << error << "\n";
            return kExitUsage;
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
        if (!recorder) engine.preloadTasks = [frontend](Scene& s) { return frontend->PreloadTasks(s); };
    }
    if (options.logScenes)
        engine.onSceneChanged = [&out](const std::string& name) { out << "scene: " << name << std::endl; };

    // A frame of no time builds the first scene, so a script starts in it.
    engine.LoadScene(first);
    engine.Step(0);
    if (frontend) engine.render = [frontend, &engine] { frontend->Render(engine); };

    // The hint comes once Ctrl+C is caught, so whoever reads it can stop the run cleanly.
    StopSignals signals;
    if (!frontend && !options.seconds && !script && !autoplay)
        err << "pizza-game: running headless with no --seconds and no --script; press Ctrl+C to stop\n";
    double loopTime = 0;
    int code = kExitOk;
    std::string cutShort;  // why the loop ended before the script did
    for (;;) {
        if (int sig = StopSignals::received()) {
            cutShort = StopSignals::Describe(sig);
            break;
        }
        if (frontend && !frontend->PumpEvents(engine)) {
            cutShort = "the window was closed";
            break;
        }
        bool scriptWantsFrame = false;
        if (script && !script->finished()) {
            auto status = script->BeforeFrame(engine, loopTime);
            if (status == ScriptRunner::Status::Failed) {
                code = script->exitCode();
                break;
            }
            scriptWantsFrame = status == ScriptRunner::Status::NeedsFrame;
        }
        if (autoplay) {
            auto status = autoplay->BeforeFrame(engine, loopTime);
            if (status != Autoplay::Status::NeedsFrame) {
                code = autoplay->exitCode();
                break;
            }
            scriptWantsFrame = true;
        }
        if (engine.quitRequested) {
            cutShort = "the game quit";
            break;
        }
        if (!scriptWantsFrame) {
            bool over = options.seconds ? loopTime + kTimeSlack >= *options.seconds : script.has_value();
            if (over) break;
        }
        // A recording runs on the headless clock, so each game-time wait ends
        // on the same frame in the replay.
        double real = frontend ? frontend->FrameSeconds() : kHeadlessFrame;
        double dt = recorder ? kHeadlessFrame : real;
        if (recorder) recorder->BeforeStep(engine);
        engine.Step(dt);
        if (recorder) recorder->AfterStep(engine);
        loopTime += dt;
        if (frontend) frontend->Present();
    }

    if (code == kExitOk && autoplay && !autoplay->finished()) {
        err << "pizza-game: the run ended (" << cutShort << ") before the autoplay had made its pizzas\n";
        code = StopSignals::received() ? 128 + StopSignals::received() : kExitFailed;
    }
    if (code == kExitOk && script && !script->finished()) {
        err << "pizza-game: the run ended (" << cutShort << ") before the script did, at line " << script->line()
            << "\n";
        code = StopSignals::received() ? 128 + StopSignals::received() : kExitFailed;
    }

    if (recorder) {
        std::string error;
        if (!recorder->Finish(engine, error)) {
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

}  // namespace pz
