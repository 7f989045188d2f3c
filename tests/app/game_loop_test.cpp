/*
 * Runs the whole program on small test scenes and checks how long a run lasts, what it prints and
 * which exit code it gives. Each test hands an AppRun a command line, perhaps a script and a
 * FakeFrontend, and reads the RunResult. FramesSeen and Rolled are shared between runs, so they
 * must be read before the next run starts. Without a front end 60 frames make a second; with one,
 * its frameSeconds sets the pace.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GameLoop.h"
#include "platform/core/Log.h"

using namespace pz;
using pz::apptest::AppRun;
using pz::apptest::ExpectRuns;
using pz::apptest::FakeFrontend;
using pz::apptest::FramesSeen;
using pz::apptest::Rolled;
using pz::apptest::RunResult;

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

}  // namespace

TEST(GameLoopTest, SecondsAndTheScriptDecideHowLongARunLasts) {
    struct Case {
        std::vector<std::string> args;
        std::string script;
        int frames;
    };
    // The longer of --seconds and the script wins: 0.5 s is 30 frames, but "frames 90" still gets
    // all 90. No row leaves both columns empty, because such a run has no end of its own; a script
    // holding only a comment still counts as a script and ends at once.
    const std::vector<Case> cases = {
        {{"--seconds", "2"}, "", 120},
        {{"--seconds", "0"}, "", 0},
        {{"--seconds", "0.25"}, "", 15},
        {{}, "wait 1", 60},
        {{}, "# only a comment", 0},
        // --seconds may ask for more than the script...
        {{"--seconds", "2"}, "frames 30", 120},
        // ...but never cuts a script short.
        {{"--seconds", "0.5"}, "frames 90", 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args) + " / " + c.script);
        AppRun app;
        RunResult r = app.Run(c.args, c.script);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(FramesSeen(), c.frames);
    }
}

TEST(GameLoopTest, RunsGiveTheirOutputAndExitCode) {
    ExpectRuns({
        {"--log-scenes prints every scene change", {"--log-scenes"}, "click Canvas/GoButton\nexpect-scene Other\n", 0,
         "scene: Play\nscene: Other\n"},
        {"without it nothing is printed", {}, "click Canvas/GoButton\n", 0, ""},
        {"--scene chooses where the run starts", {"--scene", "Other", "--log-scenes"}, "expect-scene Other\n", 0,
         "scene: Other\n"},
        {"wait-scene goes on once the scene is there", {"--log-scenes"},
         "click Canvas/GoButton\nwait-scene Other 5\nexpect-scene Other\n", 0, "scene: Play\nscene: Other\n"},
        {"wait-scene that never sees its scene fails at its deadline", {}, "wait-scene Other 0.5\n", 1, "",
         "wait-scene Other failed: found 'Play' after 0.5 s"},
        {"a quit while the script still wants frames is not a pass", {}, "key q\nwait 1\nexpect-scene Other\n", 1, "",
         "the run ended (the game quit) before the script did, at line 2"},
        {"Ctrl+C ends an open-ended run cleanly", {"--scene", "Signal"}, "", 0, "", "press Ctrl+C to stop"},
        {"Ctrl+C cuts a script short", {"--scene", "Signal"}, "wait 5\n", 128 + SIGINT, "",
         "the run ended (Ctrl+C) before the script did, at line 1", "press Ctrl+C"},
    });
}

TEST(GameLoopTest, AnUnknownSceneListsTheScenesAndLeavesNoTrace) {
    AppRun wrong;
    // The scene name has to be refused before the data folder is made, so this path must still be
    // missing after the run.
    std::string folder = wrong.data.path + "/never";
    RunResult r = wrong.Run({"--scene", "Nowhere", "--data-dir", folder, "--seconds", "1"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "unknown scene 'Nowhere'; the scenes are: Dice, Other, Play, Signal")) << r.err;
    EXPECT_FALSE(std::filesystem::exists(folder)) << "a refused run leaves no trace";
}

TEST(GameLoopTest, TheDataFolderIsCreatedOwnerOnlyOrTheRunGoesOnWithALogLine) {
    AppRun app;
    std::string folder = app.data.path + "/a/b";
    RunResult r = app.Run({"--data-dir", folder, "--seconds", "0.1"});
    EXPECT_EQ(r.code, 0) << r.err;
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode. Only the last folder, b, is looked at.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    AppRun blocked;
    // A plain file as the parent makes the creation fail even for root, which a folder without
    // write permission would not.
    std::string file = blocked.data.path + "/file";
    std::ofstream(file) << "x";
    LogCapture log;
    r = blocked.Run({"--data-dir", file + "/sub", "--seconds", "0.1"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(log.Count("Could not create the data folder " + file + "/sub"), 1);
    EXPECT_EQ(FramesSeen(), 6) << "the run went on";
}

TEST(GameLoopTest, TheSeedMakesRandomNumbersRepeat) {
    // EXPECT rather than ASSERT inside, because a failed ASSERT returns without a value and this
    // lambda returns an int.
    auto roll = [](std::vector<std::string> args) {
        AppRun app;
        args.insert(args.end(), {"--scene", "Dice", "--seconds", "0.1"});
        EXPECT_EQ(app.Run(args).code, 0);
        return Rolled();
    };
    int first = roll({"--seed", "7"});
    EXPECT_EQ(roll({"--seed", "7"}), first);
    EXPECT_NE(roll({"--seed", "8"}), first);
}

TEST(GameLoopTest, AGameQuitEndsTheRunAndTheScriptMayStillCheckTheLastFrame) {
    AppRun app;
    // Without the quit, 10 s would be 600 frames. The key takes one frame; the two commands after
    // it need none, so the script still completes and passes.
    RunResult r = app.Run({"--seconds", "10"}, "key q\nexpect-scene Play\nprint Canvas/Title\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(FramesSeen(), 1) << "no frame after the quit";
    EXPECT_TRUE(Has(r.out, "Canvas/Title active=1")) << r.out;
}

TEST(GameLoopTest, AfterCtrlCThePreviousHandlerIsBack) {
    AppRun app;
    RunResult r = app.Run({"--scene", "Signal"}, "wait 5\n");
    EXPECT_EQ(r.code, 128 + SIGINT);
    struct sigaction now {};
    // A null new action makes sigaction only report the current one. SIG_DFL is right as long as
    // nothing else in the test process handles SIGINT.
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the previous handler is back after the run";
}

TEST(GameLoopTest, AWindowFrameIsPumpScriptStepAndPresent) {
    FakeFrontend window;
    window.frameSeconds = 0.05;
    AppRun app;
    RunResult r = app.Run({"--seconds", "0.15"}, "", &window);
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::string> frame = {"pump", "frame", "render", "present"};
    std::vector<std::string> expected;
    // Three frames of 0.05 s fill the 0.15 s, and the loop pumps once more before it stops: 3 x 4
    // + 1 = 13 calls. The whole list is compared, so an extra or swapped call fails too.
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
    expected.push_back("pump");
    EXPECT_EQ(window.calls, expected);
    EXPECT_FALSE(Has(r.err, "Ctrl+C")) << "a window is closed, not interrupted";
}

TEST(GameLoopTest, TheWindowsClockDrivesWaitsAndItsSystemServesTheGame) {
    FakeFrontend window;
    window.frameSeconds = 0.25;
    AppRun app;
    RunResult r = app.Run({}, "wait 1\nkey o\n", &window);
    EXPECT_EQ(r.code, 0) << r.err;
    // The wait takes four frames of 0.25 s and the key one more; at the headless pace the wait
    // alone would take 60.
    EXPECT_EQ(window.steps(), 5);
    ASSERT_EQ(window.systemServices.openedUrls.size(), 1u);
    EXPECT_EQ(window.systemServices.openedUrls[0], "https://studio.example/privacy");
}

TEST(GameLoopTest, ClosingTheWindowEndsTheRun) {
    FakeFrontend window;
    window.pumpsBeforeClose = 2;
    AppRun app;
    RunResult r = app.Run({}, "", &window);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(window.steps(), 2);

    // The same close now leaves work undone: "wait 10" needs 200 frames of 0.05 s and gets two, so
    // the code is 1 instead of 0.
    FakeFrontend closing;
    closing.pumpsBeforeClose = 2;
    AppRun scripted;
    r = scripted.Run({}, "wait 10\n", &closing);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "the run ended (the window was closed) before the script did, at line 1")) << r.err;
}

TEST(GameLoopTest, TheScreenshotIsTakenAtTheEndOrTheRunFails) {
    FakeFrontend window;
    AppRun app;
    RunResult r = app.Run({"--screenshot", "shot.png"}, "frames 2\n", &window);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(window.steps(), 2);
    EXPECT_EQ(window.calls.back(), "screenshot shot.png");

    FakeFrontend broken;
    broken.screenshotWorks = false;
    AppRun failing;
    r = failing.Run({"--screenshot", "shot.png", "--seconds", "0.1"}, "", &broken);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "the screenshot shot.png could not be written")) << r.err;

    AppRun headless;
    r = headless.Run({"--screenshot", "shot.png", "--seconds", "0.1"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Has(r.err, "no screenshot: this run has no window front end")) << r.err;

    // A failed script keeps its own code, and the picture of where it stopped is still taken.
    FakeFrontend evidence;
    AppRun failed;
    r = failed.Run({"--screenshot", "shot.png"}, "expect-scene Other\n", &evidence);
    EXPECT_EQ(r.code, 1);
    // A failed screenshot would also give code 1, so this last call is what proves that the
    // picture was asked for.
    EXPECT_EQ(evidence.calls.back(), "screenshot shot.png");
}
