/*
 * Runs short scripts through a whole app run and compares the exit code, the output and the error
 * text with what is expected. The codes follow one scheme: 0 when the script ran to its end, 1
 * when an expectation did not hold, 2 when the script could not be read, understood or carried
 * out. The tests place files in the run's data folder before calling Run and read the result
 * afterwards. The loops over tables make a fresh AppRun for every row, so scenes and counters
 * start anew.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GameLoop.h"

using namespace pz;
using pz::apptest::AppRun;
using pz::apptest::ExpectRuns;
using pz::apptest::FramesSeen;
using pz::apptest::RunResult;

namespace {

// Matches a fragment anywhere in the text, so an expected message may leave out what stands before
// or after it, such as the trailing scene name.
bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

}  // namespace

// Frames are sixtieths of a second: 'wait 1' costs 60, two waits of 0.5 cost 60 together, and
// 'wait 0.01', which is 0.6 of a frame, still costs one. Printing and checking commands cost none,
// so adding them to a script does not shift its timing.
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
        // The appended line makes the script itself compare the scene's counter with the expected
        // number; a mismatch would end the run with 1.
        RunResult r = app.Run({}, script + "\nexpect-text Canvas/Frames " + std::to_string(frames) + "\n");
        EXPECT_EQ(r.code, 0) << r.err;
        // Read again from outside, so a frame run after the last command would show here.
        EXPECT_EQ(FramesSeen(), frames);
    }
}

TEST(ScriptRunnerTest, ScriptsGiveTheirOutputAndExitCode) {
    // Paths in the order of a depth-first walk. Inactive objects such as Canvas/Hidden are listed
    // too, and a number is added only where siblings share a name.
    const std::string playTree =
        "MainCamera\nCanvas\nCanvas/Title\nCanvas/Counter\nCanvas/Button\nCanvas/Button/Label\nCanvas/GoButton\n"
        "Canvas/GoButton/Label\nCanvas/Hidden\nCanvas/Hidden/Inner\nCanvas/Field\nCanvas/Field/Shown\n"
        "Canvas/Status\nCanvas/Frames\nKeys\nRow\nRow/Item#1\nRow/Item#2\nRow/Item#3\nPiece\nPlate\n";
    // An expect-text with nothing after the path expects an empty text, which is how the rows show
    // that Status starts blank and that typing before the click on Field is lost. Typed text keeps
    // its quotes and double blanks, while print escapes the quotes. 'Row/Item' without a number
    // means the first of the three. Pressing an inactive object writes a note but leaves the exit
    // code at 0.
    ExpectRuns({
        {"clicks go through the interface like a tap", {}, R"(# the scene is there before the first command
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
)", 0, ""},
        {"a drag carries a collider onto a trigger", {},
         "expect-text Canvas/Status \ndrag Piece Plate\nexpect-text Canvas/Status dropped\nprint Piece\n", 0,
         "Piece active=1 pos=(400,-100,0) scale=(1,1,1)\n"},
        {"the same drag by hand: press, one move, release", {},
         "press Piece\nmove Plate\nexpect-text Canvas/Status dropped\nrelease\n", 0, ""},
        {"keys and typed text reach the game", {}, R"(key escape
expect-text Canvas/Status escape
text nobody is listening
expect-text Canvas/Field/Shown
click Canvas/Field
text say "hi"  to Mia
expect-text Canvas/Field/Shown say "hi"  to Mia
print Canvas/Field/Shown
)", 0, "Canvas/Field/Shown active=1 pos=(0,120,0) scale=(1,1,1) text=\"say \\\"hi\\\"  to Mia\" color=#ffffffff\n"},
        {"same-named siblings are numbered from one", {},
         "click Row/Item#2\nprint Row/Item\nprint Row/Item#2\nprint Row/Item#3\n", 0,
         "Row/Item#1 active=1 pos=(-200,-250,0) scale=(1,1,1) color=#ffffffff\n"
         "Row/Item#2 active=1 pos=(0,-250,0) scale=(1,1,1) color=#ff0000ff\n"
         "Row/Item#3 active=1 pos=(200,-250,0) scale=(1,1,1) color=#ffffffff\n"},
        {"a sibling past the last is no object", {}, "print Row/Item#4\n", 2, "",
         "script line 1: print: no object at 'Row/Item#4' in scene 'Play'"},
        {"print shows the fields an object has", {},
         "print Canvas/Button\nprint Canvas/Title\nprint Canvas/Hidden/Inner\nprint MainCamera\n", 0,
         "Canvas/Button active=1 pos=(-400,200,0) scale=(1,1,1) text=\"Tap\" fill=1 color=#ffffffff interactable=1\n"
         "Canvas/Title active=1 pos=(0,300,0) scale=(1,1,1) text=\"Hello\" color=#ffffffff\n"
         "Canvas/Hidden/Inner active=0 pos=(0,0,0) scale=(1,1,1) text=\"secret\" color=#ffffffff\n"
         "MainCamera active=1 pos=(0,0,0) scale=(1,1,1)\n"},
        {"tree lists the active scene depth first", {}, "tree\nclick Canvas/GoButton\ntree\n", 0,
         playTree + "Marker\n"},
        {"pressing an inactive object is noted and lands on what is there", {},
         "click Canvas/Hidden/Inner\nexpect-text Canvas/Counter 0\n", 0, "",
         "script line 1: note: 'Canvas/Hidden/Inner' is inactive"},
    });
}

TEST(ScriptRunnerTest, SavePrintsTheSaveFileOrSaysThereIsNone) {
    AppRun app;
    RunResult r = app.Run({}, "save\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "save: there is no save file at " + app.data.path + "/SavedGame.json\n");

    AppRun saved;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // Run starts. It ends without a line break; the expected output has one added.
    std::ofstream(saved.data.path + "/SavedGame.json") << "{\n  \"Coins\": 12\n}";
    r = saved.Run({}, "save\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\n  \"Coins\": 12\n}\n");
}

TEST(ScriptRunnerTest, AFailedExpectationSaysWhatItFoundAndStopsWithOne) {
    // Texts are compared by exact case. An object that exists but has no Text fails the
    // expectation (1) and does not count as a missing object (2).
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
    // A row holds the script, a part of the error message, and a mark for output printed before
    // the stop. An expectation about an object that does not exist ends with 2, not 1, and paths
    // are matched by exact case.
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
        // Compares just whether there was output, so 'tree' in the table stands for some text, not
        // for its content.
        EXPECT_EQ(!r.out.empty(), !ran.empty()) << r.out;
    }
}

TEST(ScriptRunnerTest, AScriptFileThatCannotBeReadStopsWithTwoAndTheReason) {
    AppRun app;
    RunResult r = app.Run({"--script", app.data.path + "/missing.script"});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "cannot read the script " + app.data.path + "/missing.script: No such file")) << r.err;
}
