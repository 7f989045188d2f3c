#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GameLoop.h"

using namespace pz;
using pz::apptest::AppRun;
using pz::apptest::FramesSeen;
using pz::apptest::RunResult;

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

}  // namespace

TEST(ScriptRunnerTest, ClicksGoThroughTheInterfaceLikeATap) {
    AppRun app;
    RunResult r = app.Run({}, R"(# the scene is there before the first command
expect-scene Play
expect-text Canvas/Counter 0
click Canvas/Button
expect-text Canvas/Counter 1
# the label catches no pointer: the tap lands on the button under it
click Canvas/Button/Label
expect-text Canvas/Counter 2
expect-text Canvas/Button Tap
click Canvas/GoButton
expect-scene Other
)");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
}

TEST(ScriptRunnerTest, EachCommandRunsAsManyFramesAsItSays) {
    // The Play scene counts its frames; the first loop frame is its first Update.
    const std::vector<std::pair<std::string, int>> cases = {
        {"wait 0", 0},
        {"wait 1", 60},
        {"wait 0.5\nwait 0.5", 60},
        {"wait 0.01", 1},
        {"frames 5", 5},
        {"frames 0", 0},
        {"click Canvas/Button", 2},
        {"press Piece\nmove Plate\nrelease", 3},
        {"key escape", 1},
        {"text abc", 1},
        {"drag Piece Plate", 1 + 40 + 1},  // press, 800 px at 20 a frame, release
        {"print Canvas/Title\ntree\nsave\nexpect-scene Play", 0},
    };
    for (const auto& [script, frames] : cases) {
        SCOPED_TRACE(script);
        AppRun app;
        RunResult r = app.Run({}, script + "\nexpect-text Canvas/Frames " + std::to_string(frames) + "\n");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(FramesSeen(), frames);
    }
}

TEST(ScriptRunnerTest, ADragCarriesAColliderOntoATrigger) {
    AppRun app;
    RunResult r = app.Run({}, "expect-text Canvas/Status \ndrag Piece Plate\nexpect-text Canvas/Status dropped\nprint Piece\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Piece active=1 pos=(400,-100,0) scale=(1,1,1)\n");

    // The same by hand: press, one move, release.
    AppRun byHand;
    r = byHand.Run({}, "press Piece\nmove Plate\nexpect-text Canvas/Status dropped\nrelease\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST(ScriptRunnerTest, KeysAndTypedTextReachTheGame) {
    AppRun app;
    RunResult r = app.Run({}, R"(key escape
expect-text Canvas/Status escape
text nobody is listening
expect-text Canvas/Field/Shown
click Canvas/Field
text say "hi"  to Mia
expect-text Canvas/Field/Shown say "hi"  to Mia
print Canvas/Field/Shown
)");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Canvas/Field/Shown active=1 pos=(0,120,0) scale=(1,1,1) text=\"say \\\"hi\\\"  to Mia\" color=#ffffffff\n");
}

TEST(ScriptRunnerTest, SameNamedSiblingsAreNumberedFromOne) {
    AppRun app;
    RunResult r = app.Run({}, "click Row/Item#2\nprint Row/Item\nprint Row/Item#2\nprint Row/Item#3\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Row/Item#1 active=1 pos=(-200,-250,0) scale=(1,1,1) color=#ffffffff\n"
              "Row/Item#2 active=1 pos=(0,-250,0) scale=(1,1,1) color=#ff0000ff\n"
              "Row/Item#3 active=1 pos=(200,-250,0) scale=(1,1,1) color=#ffffffff\n");

    AppRun beyond;
    r = beyond.Run({}, "print Row/Item#4\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "script line 1: print: no object at 'Row/Item#4' in scene 'Play'")) << r.err;
}

TEST(ScriptRunnerTest, PrintShowsTheFieldsAnObjectHas) {
    AppRun app;
    RunResult r = app.Run({}, "print Canvas/Button\nprint Canvas/Title\nprint Canvas/Hidden/Inner\nprint MainCamera\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Canvas/Button active=1 pos=(-400,200,0) scale=(1,1,1) text=\"Tap\" fill=1 color=#ffffffff interactable=1\n"
              "Canvas/Title active=1 pos=(0,300,0) scale=(1,1,1) text=\"Hello\" color=#ffffffff\n"
              "Canvas/Hidden/Inner active=0 pos=(0,0,0) scale=(1,1,1) text=\"secret\" color=#ffffffff\n"
              "MainCamera active=1 pos=(0,0,0) scale=(1,1,1)\n");
}

TEST(ScriptRunnerTest, TreeListsTheActiveSceneDepthFirst) {
    AppRun app;
    RunResult r = app.Run({}, "tree\nclick Canvas/GoButton\ntree\n");
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string play =
        "MainCamera\nCanvas\nCanvas/Title\nCanvas/Counter\nCanvas/Button\nCanvas/Button/Label\nCanvas/GoButton\n"
        "Canvas/GoButton/Label\nCanvas/Hidden\nCanvas/Hidden/Inner\nCanvas/Field\nCanvas/Field/Shown\n"
        "Canvas/Status\nCanvas/Frames\nKeys\nRow\nRow/Item#1\nRow/Item#2\nRow/Item#3\nPiece\nPlate\n";
    EXPECT_EQ(r.out, play + "Marker\n");
}

TEST(ScriptRunnerTest, SavePrintsTheSaveFileOrSaysThereIsNone) {
    AppRun app;
    RunResult r = app.Run({}, "save\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "save: there is no save file at " + app.data.path + "/SavedGame.json\n");

    AppRun saved;
    std::ofstream(saved.data.path + "/SavedGame.json") << "{\n  \"Coins\": 12\n}";
    r = saved.Run({}, "save\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\n  \"Coins\": 12\n}\n");
}

TEST(ScriptRunnerTest, AFailedExpectationSaysWhatItFoundAndStopsWithOne) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"expect-scene Other", "expect-scene Other failed: found 'Play'"},
        {"expect-active Canvas/Hidden", "expect-active Canvas/Hidden failed: found inactive"},
        {"expect-active Canvas/Hidden/Inner",
         "expect-active Canvas/Hidden/Inner failed: found inactive (its own flag is on; a parent is inactive)"},
        {"expect-inactive Canvas/Title", "expect-inactive Canvas/Title failed: found active"},
        {"expect-text Canvas/Title Bye", "expect-text Canvas/Title failed: found \"Hello\", expected \"Bye\""},
        {"expect-text Canvas/Title hello", "expect-text Canvas/Title failed: found \"Hello\", expected \"hello\""},
        {"expect-text Canvas/Title", "expect-text Canvas/Title failed: found \"Hello\", expected \"\""},
        {"expect-text Row/Item x", "expect-text Row/Item failed: found no Text on it or its children"},
    };
    for (const auto& [command, message] : cases) {
        SCOPED_TRACE(command);
        AppRun app;
        RunResult r = app.Run({}, "# checks\nwait 0.1\n" + command + "\nprint Canvas/Title\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(Has(r.err, "script line 3: " + message)) << r.err;
        EXPECT_EQ(r.out, "") << "nothing after the failed line runs";
    }
}

TEST(ScriptRunnerTest, AScriptThatCannotRunStopsWithTwoAndTheLine) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        // Mistakes in the text are found before anything runs: nothing is printed.
        {"tree\nwait 1\nfly away", "line 3: unknown command 'fly'", ""},
        {"tree\nframes many", "line 2: frames takes a whole number of frames", ""},
        // A path is looked up when its line runs.
        {"tree\nclick Canvas/Nothing", "script line 2: click: no object at 'Canvas/Nothing' in scene 'Play'", "tree"},
        {"drag Piece Nowhere", "script line 1: drag: no object at 'Nowhere'", ""},
        {"wait 0.5\nexpect-text Nope x", "script line 2: expect-text: no object at 'Nope'", ""},
        {"expect-active Canvas/Title/Missing", "script line 1: expect-active: no object", ""},
        {"press canvas/button", "script line 1: press: no object at 'canvas/button'", ""},
    };
    for (const auto& [script, message, ran] : cases) {
        SCOPED_TRACE(script);
        AppRun app;
        RunResult r = app.Run({}, script + "\n");
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(Has(r.err, message)) << r.err;
        EXPECT_EQ(!r.out.empty(), !ran.empty()) << r.out;
    }
}

TEST(ScriptRunnerTest, AScriptFileThatCannotBeReadStopsWithTwoAndTheReason) {
    AppRun app;
    RunResult r = app.Run({"--script", app.data.path + "/missing.script"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "cannot read the script " + app.data.path + "/missing.script: No such file")) << r.err;
}

TEST(ScriptRunnerTest, PressingAnInactiveObjectIsNotedAndLandsOnWhatIsThere) {
    AppRun app;
    RunResult r = app.Run({}, "click Canvas/Hidden/Inner\nexpect-text Canvas/Counter 0\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.err, "script line 1: note: 'Canvas/Hidden/Inner' is inactive")) << r.err;
}
