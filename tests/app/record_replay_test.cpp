/*
 * Checks that a run can be written down as a script and played back to the same end. The first
 * tests feed FrameInput values to a Recording, compare its script text, then parse that text and
 * rebuild the frames from it. The next test covers the limits of the raw input and start commands.
 * The last ones run the app through AppRun with --record, read the file it wrote, and give it to a
 * second AppRun as its script, comparing printed output, frame counts or dice rolls. FramesSeen
 * and Rolled are state shared between runs, so the order of runs and readings matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Recording.h"
#include "app/ScriptFile.h"
#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"
#include "script/Script.h"

using namespace pz;
using pz::apptest::AppRun;
using pz::apptest::ExpectRuns;
using pz::apptest::FakeFrontend;
using pz::apptest::FramesSeen;
using pz::apptest::Rolled;
using pz::apptest::RunResult;
using Kind = ScriptCommand::Kind;
using P = PointerEvent::Kind;

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// Reads in binary mode so that line ends and raw bytes are compared as written. A file that cannot
// be opened gives an empty string, which then fails the caller's content checks.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The script without its comment lines.
std::string Commands(const std::string& script) {
    // Only a # in the first column marks a line to drop; blank lines stay. Each kept line gets a
    // line end, even a last one that had none.
    std::string out, line;
    std::istringstream in(script);
    while (std::getline(in, line))
        if (line.empty() || line[0] != '#') out += line + "\n";
    return out;
}

// Plays parsed commands back into the frames they fill, as the runner would.
std::vector<FrameInput> FramesOf(const std::vector<ScriptCommand>& commands) {
    // Input commands collect in next until a frames command hands them over. Input after the last
    // frames command belongs to no frame and is dropped, and seed, start-scene and expect-scene
    // fall through to the default.
    std::vector<FrameInput> frames;
    FrameInput next;
    for (const auto& c : commands) {
        switch (c.kind) {
            case Kind::PointerDown: next.pointer.push_back({P::Press, {c.x, c.y}}); break;
            case Kind::PointerMove: next.pointer.push_back({P::Move, {c.x, c.y}}); break;
            case Kind::PointerUp: next.pointer.push_back({P::Release, {c.x, c.y}}); break;
            case Kind::KeyUp: next.keysUp.push_back(c.text); break;
            case Kind::Backspace: ++next.backspaces; break;
            // Appended, not assigned, so a long text that was cut into several typed commands
            // becomes one text again.
            case Kind::Typed: next.text += c.text; break;
            case Kind::Frames:
                for (std::uint64_t i = 0; i < c.frames; ++i) {
                    frames.push_back(next);
                    // Only the first frame of a count carries the input. After a pointer-move,
                    // frames 3 gives one frame with the move and two quiet ones; without this
                    // reset the move would be repeated in all three.
                    next = FrameInput{};
                }
                break;
            default: break;
        }
    }
    return frames;
}

// The size checks are ASSERTs because the loops index both sides. They leave only this helper, not
// the calling test, which goes on with its remaining checks.
void ExpectSameFrames(const std::vector<FrameInput>& got, const std::vector<FrameInput>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t f = 0; f < want.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        ASSERT_EQ(got[f].pointer.size(), want[f].pointer.size());
        for (size_t i = 0; i < want[f].pointer.size(); ++i) {
            EXPECT_EQ(got[f].pointer[i].kind, want[f].pointer[i].kind);
            // Bit for bit: a replay must land on the very same point.
            EXPECT_EQ(got[f].pointer[i].screen.x, want[f].pointer[i].screen.x);
            // The comparison is ==, under which -0 and 0 are equal, so the -0.0f that is written
            // as 0 still matches.
            EXPECT_EQ(got[f].pointer[i].screen.y, want[f].pointer[i].screen.y);
        }
        EXPECT_EQ(got[f].keysUp, want[f].keysUp);
        EXPECT_EQ(got[f].backspaces, want[f].backspaces);
        EXPECT_EQ(got[f].text, want[f].text);
    }
}

FrameInput Pointer(std::vector<PointerEvent> events) {
    FrameInput f;
    f.pointer = std::move(events);
    return f;
}

}  // namespace

TEST(RecordingTest, FramesOfInputBecomeScriptTextThatReadsBackToTheSameFrames) {
    // This frame mixes every kind of input to fix the order they are written in: pointer events,
    // keys, backspaces, then text. In the text, the newline, tab and 0x7f become \x escapes,
    // quotes and backslashes get a backslash, and the four UTF-8 bytes at the end stay as they
    // are.
    FrameInput busy = Pointer({{P::Press, {470, 164}}, {P::Move, {471.5f, 170.25f}}, {P::Release, {480, 180}}});
    busy.keysUp = {"escape", "left shift"};
    busy.backspaces = 2;
    busy.text = "a \"b\" \\ \n\t\x7f Mia \xF0\x9F\x8D\x95";
    FrameInput typing;
    // Ten bytes over the limit of one typed command, so the script needs a full command and a
    // second one with the ten that remain.
    typing.text = std::string(kMostTypedBytes + 10, 'x');

    struct Case {
        const char* name;
        std::vector<FrameInput> frames;
        std::string body;  // between the start lines and the scene check
    };
    // Quiet frames are folded into the count before them. With two quiet frames, one with a move
    // and two more quiet ones, the script says frames 2, then the move, then frames 3, where the
    // move falls on the first of the three. Coordinates are written as plain decimals with enough
    // digits to give back the same float: 1e-7f becomes 0.0000001, since the script reader refuses
    // exponents.
    const std::vector<Case> cases = {
        {"nothing run", {}, ""},
        {"frames with no input", {{}, {}, {}}, "frames 3\n"},
        {"a tap over two frames",
         {Pointer({{P::Press, {470, 164}}}), Pointer({{P::Release, {470, 164}}})},
         "pointer-down 470 164\nframes 1\npointer-up 470 164\nframes 1\n"},
        {"input after quiet frames, then quiet again",
         {{}, {}, Pointer({{P::Move, {0, 720}}}), {}, {}},
         "frames 2\npointer-move 0 720\nframes 3\n"},
        {"all kinds in one frame, in the order the frame reads them",
         {busy},
         "pointer-down 470 164\npointer-move 471.5 170.25\npointer-up 480 180\nkey-up \"escape\"\n"
         "key-up \"left shift\"\nbackspace\nbackspace\n"
         "typed \"a \\\"b\\\" \\\\ \\x0a\\x09\\x7f Mia \xF0\x9F\x8D\x95\"\nframes 1\n"},
        {"points that need every digit of a float",
         {Pointer({{P::Move, {0.1f, 1.0f / 3.0f}}, {P::Move, {1279.9999f, -0.0f}}, {P::Move, {-12.5f, 1e-7f}}})},
         "pointer-move 0.1 0.33333334\npointer-move 1279.9999 0\npointer-move -12.5 0.0000001\nframes 1\n"},
        {"a long text is cut into several commands of the same frame",
         {typing},
         "typed \"" + std::string(kMostTypedBytes, 'x') + "\"\ntyped \"xxxxxxxxxx\"\nframes 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec(7, "Play");
        for (const auto& f : c.frames) ASSERT_TRUE(rec.AddFrame(f));
        // The scene passed here is the one the run ended in. It becomes the closing expect-scene,
        // while the scene given to the constructor becomes start-scene.
        std::string script = rec.Script("Other");
        EXPECT_EQ(Commands(script), "seed 7\nstart-scene \"Play\"\n" + c.body + "expect-scene \"Other\"\n");

        std::vector<ScriptCommand> commands;
        std::string error;
        // Comparing the text alone would not show that the script reader accepts it, so the same
        // script is also parsed and turned back into frames.
        ASSERT_TRUE(ParseScript(script, commands, error)) << error;
        ExpectSameFrames(FramesOf(commands), c.frames);
        EXPECT_EQ(commands.front().kind, Kind::Seed);
        EXPECT_EQ(commands.front().seed, 7u);
    }
}

TEST(RecordingTest, WhatAScriptCouldNotReadIsKeptWithinItsLimits) {
    // A drag flung far off the canvas is written at the limit, not as a point
    // the replay would refuse; a key with no script name is left out.
    Recording rec(1, "Play");
    // Both coordinates are far out with opposite signs, so x must end at the positive limit and y
    // at the negative one.
    FrameInput odd = Pointer({{P::Move, {1e9f, -1e9f}}});
    odd.keysUp = {"a", "no such key"};
    rec.AddFrame(odd);
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseScript(rec.Script("Play"), commands, error)) << error;
    auto frames = FramesOf(commands);
    // Leaving out the unknown key must not cost the frame itself: its move and the good key are
    // still expected.
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].pointer.size(), 1u);
    EXPECT_EQ(frames[0].pointer[0].screen.x, kMostPointerReach);
    EXPECT_EQ(frames[0].pointer[0].screen.y, -kMostPointerReach);
    EXPECT_EQ(frames[0].keysUp, std::vector<std::string>{"a"});
}

TEST(RecordingTest, AFullRecordingStopsTakingFramesAndStaysAScript) {
    Recording rec(1, "Play");
    FrameInput typing;
    // Each such frame takes about 1018 bytes of script: 1009 for the typed line and 9 for frames
    // 1. The recording therefore stops within a frame or so of the limit, which is what the 2000
    // bytes of slack below allow for.
    typing.text = std::string(1000, 'k');
    std::uint64_t taken = 0;
    while (rec.AddFrame(typing)) ++taken;
    EXPECT_TRUE(rec.full());
    EXPECT_EQ(rec.frames(), taken);
    // A quiet frame might only raise a count, yet it is refused too. What is kept stays an
    // unbroken start of the session, with no gap where a larger frame did not fit.
    EXPECT_FALSE(rec.AddFrame(FrameInput{})) << "not even a quiet frame once full";
    EXPECT_EQ(rec.frames(), taken);

    std::string script = rec.Script("Play");
    EXPECT_LE(script.size(), kMostScriptBytes);
    EXPECT_GT(script.size(), kMostScriptBytes - 2000) << "it fills what a script may hold";
    EXPECT_TRUE(Has(script, "# The recording stops here"));
    EXPECT_TRUE(Has(script, "frames after"));
    // The session went on past what was kept: a scene check would always fail.
    EXPECT_FALSE(Has(script, "expect-scene")) << script.substr(script.size() - 300);
    // The counterpart: a recording that is not full does end with the scene check.
    EXPECT_TRUE(Has(Recording(1, "Play").Script("Play"), "expect-scene \"Play\""));
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseScript(script, commands, error)) << error;
    // The closing comments must not disturb the reader, and the script must still fill exactly as
    // many frames as were taken.
    EXPECT_EQ(FramesOf(commands).size(), taken);
}

TEST(RecordCommandsTest, RawInputAndStartCommandsHaveLimits) {
    // One byte more than a typed command may hold. The table also has a row with exactly the
    // limit, which is taken.
    const std::string kTooLong(kMostTypedBytes + 1, 'a');
    // Taken rows exit with 0 and refused ones with 2. Several limits are tried from both sides:
    // 10000 is taken and 10000.5 refused, seed 4294967295 is taken and 4294967296 refused. Seed
    // and start-scene may stand next to each other with comments or blank lines between, but not
    // after a frame or any input, because they set up the run.
    ExpectRuns({
        // Taken.
        {"raw input at the canvas corners and a point off it", {},
         "pointer-down 0 0\npointer-move 1280 720\npointer-move -10000 10000\npointer-up 1279.5 .5\nframes 1\n", 0,
         ""},
        {"every escape, and the most a command may type", {},
         "typed \"\\\\ \\\" \\x00\\x7F\\xff\"\ntyped \"" + std::string(kMostTypedBytes, 'a') + "\"\nframes 1\n", 0, ""},
        {"the start commands, with comments between", {}, "# recorded\nseed 4294967295\n\nstart-scene Play\nframes 1\n",
         0, ""},
        {"key-up and backspace", {}, "key-up \"left shift\"\nbackspace\nframes 1\n", 0, ""},
        // Refused before anything runs.
        {"a point with one number", {}, "pointer-down 1\n", 2, "",
         "line 1: pointer-down takes X and Y, decimal canvas pixels from -10000 to 10000"},
        {"a point too far off", {}, "pointer-move 10000.5 0\n", 2, "", "not '10000.5'"},
        {"a point too far below", {}, "pointer-up 3 -10001\n", 2, "", "not '-10001'"},
        {"an exponent", {}, "pointer-move 1e3 4\n", 2, "", "not '1e3'"},
        {"a plus sign", {}, "pointer-down +3 4\n", 2, "", "not '+3'"},
        {"not a number", {}, "pointer-down nan 0\n", 2, "", "not 'nan'"},
        {"a lone minus", {}, "pointer-down - 0\n", 2, "", "not '-'"},
        {"two points", {}, "pointer-down 1..2 0\n", 2, "", "not '1..2'"},
        {"a third number", {}, "pointer-up 3 4 5\n", 2, "", "but '5' follows"},
        {"a key in the window's spelling", {}, "key-up Escape\n", 2, "", "line 1: key-up takes a key NAME in lower case"},
        {"typed text without quotes", {}, "typed abc\n", 2, "", "does not start with a double quote"},
        {"typed text never closed", {}, "typed \"abc\n", 2, "", "a quote that is never closed"},
        {"nothing to type", {}, "typed \"\"\n", 2, "", "not an empty text"},
        {"an unknown escape", {}, "typed \"a\\q\"\n", 2, "", "an escape other than"},
        {"a short hex escape", {}, "typed \"a\\x4\"\n", 2, "", "an escape other than"},
        {"a raw control byte", {}, "typed \"a\tb\"\n", 2, "", "a control byte inside the quotes"},
        {"text after the quote", {}, "typed \"a\"b\n", 2, "", "a closing quote followed by more text"},
        {"too much to type at once", {}, "typed \"" + kTooLong + "\"\n", 2, "", "more than 4096 bytes"},
        {"backspace takes no count", {}, "backspace 2\n", 2, "", "backspace takes nothing after it, but '2' follows"},
        {"a negative seed", {}, "seed -1\n", 2, "", "line 1: seed takes a whole number from 0 to 4294967295, not '-1'"},
        {"a seed past 32 bits", {}, "seed 4294967296\n", 2, "", "not '4294967296'"},
        {"a seed after a frame", {}, "frames 1\nseed 3\n", 2, "",
         "line 2: seed comes before every other command: the run is set up before its first frame"},
        {"a start scene after input", {}, "seed 1\nkey-up a\nstart-scene Play\n", 2, "",
         "line 3: start-scene comes before every other command"},
        {"two seeds", {}, "seed 1\nseed 2\n", 2, "", "line 2: seed is given twice"},
        {"a start scene with no name", {}, "start-scene\n", 2, "", "start-scene takes a scene NAME"},
        {"a start scene the game does not have", {}, "start-scene Nowhere\n", 2, "",
         "unknown scene 'Nowhere'; the scenes are: Dice, Other, Play, Signal"},
    });
}

TEST(RecordReplayTest, AReplayOnAFreshFolderEndsWhereTheRecordedRunEnded) {
    // Every kind of input the scenes react to: button taps, a drag onto a
    // trigger, typing with a backspace into a field, keys, a scene change.
    const std::string drive =
        "click Canvas/Button\nframes 3\nclick Canvas/Button\n"
        "drag Piece Plate\n"
        "click Canvas/Field\ntext Chef Mia\nbackspace\ntyped \" \\\"x\\\"\"\nframes 1\n"
        "key escape\nwait 0.5\n";
    const std::string look =
        "print Canvas/Counter\nprint Canvas/Status\nprint Canvas/Field/Shown\nprint Piece\nprint Canvas/Frames\n";
    AppRun recorded;
    std::string file = recorded.data.path + "/session.script";
    RunResult first = recorded.Run({"--record", file}, drive + look);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(Has(first.out, "Canvas/Counter active=1") && Has(first.out, "text=\"2\"")) << first.out;
    EXPECT_TRUE(Has(first.out, "Piece active=1 pos=(400,-100,0)")) << "the drag reached the plate: " << first.out;
    EXPECT_TRUE(Has(first.out, "text=\"Chef Mi \\\"x\\\"\"")) << first.out;

    // The recording alone, then the same looks.
    std::string recording = ReadFile(file);
    EXPECT_TRUE(Has(recording, "start-scene \"Play\"\n")) << recording;
    EXPECT_FALSE(Has(recording, "click")) << "the recording holds raw input only";
    AppRun replay;
    // The print lines are added again because the recording holds input and no print commands.
    // With the same looks after both runs, the two outputs can be compared as a whole.
    RunResult second = replay.Run({}, recording + look);
    // The recording ends with its own expect-scene, so an exit code of 0 also says that the replay
    // finished in the right scene.
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
}

namespace {

// A window whose player taps the button on the 3rd and 5th frame, and whose
// frames last 50 ms of real time.
class TappingWindow : public FakeFrontend {
public:
    bool PumpEvents(Engine& engine) override {
        // Counted before the test below, so the first call is frame 1.
        ++pumps;
        if (pumps == 3 || pumps == 5)
            if (GameObject* button = ResolvePath(engine, "Canvas/Button")) {
                // Press and release go into the same frame, which makes a complete tap. The point
                // is worked out anew for each tap from the button as it is then; if the path finds
                // no button, nothing is queued.
                engine.QueuePointer({P::Press, ScreenPointOf(*button)});
                engine.QueuePointer({P::Release, ScreenPointOf(*button)});
            }
        return FakeFrontend::PumpEvents(engine);
    }
    int pumps = 0;
};

}  // namespace

TEST(RecordReplayTest, WindowInputIsRecordedOnTheHeadlessClock) {
    TappingWindow window;
    // At this pace one second of real time would be 20 frames. While recording, time must advance
    // by 1/60 s per frame instead, or a replay without the window would not step the same way.
    window.frameSeconds = 0.05;
    AppRun recorded;
    std::string file = recorded.data.path + "/session.script";
    RunResult first = recorded.Run({"--record", file, "--seconds", "1"}, "", &window);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(FramesSeen(), 60) << "a second of 1/60 s frames, not of the window's 50 ms ones";

    std::string recording = ReadFile(file);
    // The first tap comes on the 3rd frame, so exactly two quiet frames stand before the first
    // press.
    EXPECT_TRUE(Has(Commands(recording), "frames 2\npointer-down ")) << recording;
    AppRun replay;
    RunResult second = replay.Run({}, recording + "print Canvas/Counter\n");
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_TRUE(Has(second.out, "text=\"2\"")) << second.out;
    // The replay has no window and no --seconds; its length comes from the recorded frames
    // commands alone. The count reads 60 again and not 120, so it covers the latest run only.
    EXPECT_EQ(FramesSeen(), 60);
}

TEST(RecordReplayTest, TheSeedInUseIsWrittenAndReplayed) {
    // Given none, the recording picks one; given one, it writes that one.
    for (std::vector<std::string> seedArgs : {std::vector<std::string>{}, std::vector<std::string>{"--seed", "99"}}) {
        SCOPED_TRACE(testing::PrintToString(seedArgs));
        AppRun recorded;
        std::string file = recorded.data.path + "/dice.script";
        std::vector<std::string> args = {"--scene", "Dice", "--seconds", "0.1", "--record", file};
        args.insert(args.end(), seedArgs.begin(), seedArgs.end());
        ASSERT_EQ(recorded.Run(args).code, 0);
        // Kept now, because the replay overwrites the shared value.
        int rolled = Rolled();
        std::string recording = ReadFile(file);
        // Without --seed the number picked is not known here, so in that pass only the equal rolls
        // show that the right seed was written.
        if (!seedArgs.empty()) {
            EXPECT_TRUE(Has(recording, "\nseed 99\n")) << recording;
        }
        EXPECT_TRUE(Has(recording, "start-scene \"Dice\"\n")) << recording;

        // Clears the old roll, so a replay that did not roll at all could not pass with the
        // recorded run's value.
        Rolled() = -1;
        AppRun replay;
        RunResult r = replay.Run({}, recording);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Rolled(), rolled);
    }
}

TEST(RecordReplayTest, TheCommandLineBeatsTheScriptsStart) {
    // The script's own expect-scene shows which scene really started: with --scene Play it expects
    // Play although the script starts in Other. Overriding the script is no error, so the exit
    // code stays 0 and only a note tells of it.
    ExpectRuns({
        {"the script's start scene", {"--log-scenes"}, "start-scene Other\nexpect-scene Other\n", 0,
         "scene: Other\n"},
        {"--scene wins, with a note", {"--log-scenes", "--scene", "Play"}, "start-scene Other\nexpect-scene Play\n", 0,
         "scene: Play\n", "note: --scene Play is used, not the script's start-scene Other"},
        {"--seed wins, with a note", {"--seed", "5"}, "seed 6\n", 0, "", "note: --seed 5 is used, not the script's seed 6"},
    });
}

TEST(RecordReplayTest, ARecordingThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    AppRun app;
    // The parent folder does not exist, so the file cannot be created. The script asks for five
    // frames, yet none may run: the failure must show before the session, not after it has been
    // played.
    RunResult r = app.Run({"--record", app.data.path + "/no/such/folder/session.script"}, "frames 5\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(Has(r.err, "pizza-game: cannot write the recording ")) << r.err;
    EXPECT_EQ(FramesSeen(), 0);

    RunResult over = app.Run({"--record", app.scriptPath()}, "frames 5\n");
    EXPECT_EQ(over.code, 2);
    EXPECT_TRUE(Has(over.err, "would write over the script it plays")) << over.err;
    // The refusal has to come before the recording is opened for writing, since opening it would
    // already have emptied the script.
    EXPECT_EQ(ReadFile(app.scriptPath()), "frames 5\n");
}
