/*
 * Feeds the program script lines, command lines and script files at or past their limits, and
 * checks the exit code and the message that shows the bad input. The first three tests go through
 * whole runs; the last calls Echo alone, on the same escaping and cutting that the messages of
 * those runs show. Expected texts are built from kEchoLimit and file sizes from kMostScriptBytes,
 * so they follow when a limit moves.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/ScriptFile.h"
#include "script/InputEcho.h"

using namespace pz;
using pz::apptest::AppRun;
using pz::apptest::ExpectRuns;
using pz::apptest::RunResult;

namespace {

// Must stay longer than kEchoLimit, or the cases that expect a cut ending in "..." fail.
const std::string kLong(5000, 'a');

TEST(InputLimitsTest, ScriptNumbersNamesAndEchoesHaveLimits) {
    ExpectRuns({
        // Sibling numbers: read without exceptions, refused before anything runs.
        {"a sibling number past an int", {}, "tree\nprint Canvas#2147483648\n", 2, "",
         "line 2: 'Canvas#2147483648' asks for sibling #2147483648; same-named siblings are numbered from 1 to 1000000"},
        {"a sibling number of twenty digits", {}, "print Row/Item#99999999999999999999\n", 2, "",
         "asks for sibling #99999999999999999999"},
        {"sibling zero", {}, "click Row/Item#0\n", 2, "", "line 1: 'Row/Item#0' asks for sibling #0"},
        {"in either path of a drag", {}, "drag Piece Row#1000001/Item\n", 2, "", "asks for sibling #1000001"},
        {"in the path of expect-text", {}, "expect-text Row/Item#4294967296 x\n", 2, "", "asks for sibling #4294967296"},
        // Waits: decimal, a week at most.
        {"a wait that would never end", {}, "wait 1e308\n", 2, "",
         "line 1: wait takes a number of seconds from 0 to 604800 (a week), not '1e308'"},
        {"a wait of a week and a moment", {}, "wait 604800.5\n", 2, "", "not '604800.5'"},
        {"a hexadecimal wait", {}, "wait 0x10\n", 2, "", "not '0x10'"},
        {"a wait with an exponent", {}, "wait 1e2\n", 2, "", "not '1e2'"},
        {"a signed wait", {}, "wait +1\n", 2, "", "not '+1'"},
        {"a wait of two points", {}, "wait 1.2.3\n", 2, "", "not '1.2.3'"},
        {"frames past the limit", {}, "frames 1000000001\n", 2, "", "not '1000000001'"},
        // Keys: only names the game knows.
        {"a key nobody has", {}, "key NoSuchKey\n", 2, "",
         "line 1: key takes a key NAME in lower case, such as escape, space, return, a, 7, f11 or \"left shift\", "
         "not 'NoSuchKey'"},
        {"a key in the window's spelling", {}, "key Escape\n", 2, "", "not 'Escape'"},
        {"a known key with a space, quoted", {}, "key \"left shift\"\n", 0, ""},
        // What is echoed back is escaped and cut.
        {"an escape sequence in a command", {}, "hop\x1b[31m\n", 2, "", "unknown command 'hop\\x1b[31m'"},
        {"a bell in a path", {}, "print Canvas/\aTitle\n", 2, "", "no object at 'Canvas/\\x07Title'"},
        {"a long word", {}, "frames " + kLong + "\n", 2, "", "not '" + std::string(kEchoLimit, 'a') + "...'"},
        {"a long path", {}, "click " + kLong + "\n", 2, "", "no object at '" + std::string(kEchoLimit, 'a') + "...'"},
        {"a long expected text", {}, "expect-text Canvas/Title " + kLong + "\n", 1, "",
         "expected \"" + std::string(kEchoLimit, 'a') + "...\""},
        {"a control byte in an expected text", {}, "expect-text Canvas/Title \x01\n", 1, "",
         "found \"Hello\", expected \"\\x01\""},
    });
}

TEST(InputLimitsTest, TheCommandLineRefusesWhatItCannotUse) {
    // Both spellings, "--seconds N" and "--seconds=N", are tried. In the long option the two
    // dashes count towards the limit, which leaves kEchoLimit - 2 letters. The last case gets the
    // full week accepted but ends with --seconds=0, so the run need not play 604800 x 60 frames.
    ExpectRuns({
        {"seconds that would never end", {"--seconds", "1e308"}, "", 2, "",
         "--seconds wants a number of seconds from 0 to 604800 (a week), not '1e308'"},
        {"hexadecimal seconds", {"--seconds=0x10"}, "", 2, "", "not '0x10'"},
        {"seconds with an exponent", {"--seconds", "1e3"}, "", 2, "", "not '1e3'"},
        {"seconds past a week", {"--seconds", "604801"}, "", 2, "", "not '604801'"},
        {"infinite seconds", {"--seconds", "inf"}, "", 2, "", "not 'inf'"},
        {"a seed past 32 bits", {"--seed", "99999999999999999999999"}, "", 2, "",
         "--seed wants a whole number from 0 to 4294967295, not '99999999999999999999999'"},
        {"a hexadecimal seed", {"--seed", "0x10"}, "", 2, "", "not '0x10'"},
        {"an option with a terminal escape", {"--\x1b]0;owned\a"}, "", 2, "",
         "unknown option '--\\x1b]0;owned\\x07'"},
        {"a long unknown option", {"--" + kLong}, "", 2, "", "unknown option '--" + std::string(kEchoLimit - 2, 'a') + "...'"},
        {"a scene name with a line break", {"--scene", "Play\nscene: Other"}, "", 2, "",
         "unknown scene 'Play\\nscene: Other'"},
        {"a week of seconds is allowed", {"--seconds", "0.05", "--seconds", "604800", "--seconds=0"}, "", 0, ""},
    });
}

TEST(InputLimitsTest, ScriptsAreReadOnlyFromRegularFilesOfAtMostOneMebibyte) {
    AppRun app;
    const std::string folder = app.data.path + "/scripts";
    std::filesystem::create_directories(folder);
    const std::string fifo = app.data.path + "/pipe";
    // A plain open of a pipe for reading blocks until something opens it for writing, and nothing
    // here does, so a program that opened it that way would hang in this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = app.data.path + "/big.script", full = app.data.path + "/full.script";
    // One byte over the limit: kMostScriptBytes signs and the line break. The file after it has 1
    // + (kMostScriptBytes - 2) + 1 bytes, exactly the limit. Each is a single comment line, so the
    // accepted one has no command to run.
    std::ofstream(big) << std::string(kMostScriptBytes, '#') << "\n";
    std::ofstream(full) << "#" << std::string(kMostScriptBytes - 2, ' ') << "\n";
    const std::string link = app.data.path + "/link.script";
    // A link is judged by the file it leads to, so this one passes as its target does.
    std::filesystem::create_symlink(full, link);

    struct Case {
        std::string file;
        std::string fragment;
        int code;
    };
    const std::vector<Case> cases = {
        {folder, "cannot read the script " + folder + ": it is a folder, not a file", 2},
        {"/dev/zero", "cannot read the script /dev/zero: it is not a regular file", 2},
        {"/dev/null", "it is not a regular file", 2},
        {fifo, "cannot read the script " + fifo + ": it is not a regular file", 2},
        {big, "cannot read the script " + big + ": it is larger than 1024 KiB", 2},
        {app.data.path + "/missing.script", "cannot read the script " + app.data.path + "/missing.script: No such file", 2},
        {full, "", 0},
        {link, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The script argument of Run stays empty, since it would add a --script of its own.
        RunResult r = app.Run({"--script", c.file});
        EXPECT_EQ(r.code, c.code) << r.err;
        // An empty fragment needs its own branch, because find succeeds on it whatever the text
        // is.
        if (c.fragment.empty()) EXPECT_EQ(r.err, "");
        else EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
    }
}

TEST(InputLimitsTest, EchoEscapesControlBytesAndCutsBetweenCharacters) {
    struct Case {
        std::string input;
        std::string shown;
    };
    const std::string cake = "\xF0\x9F\x8E\x82";  // four bytes
    // The length 5 keeps the NUL byte in the string, which would otherwise end at "nul". The limit
    // counts bytes: kEchoLimit - 2 letters and the cake make kEchoLimit + 2, and a cut at the
    // limit would leave two of the cake's four bytes, so all four go. Text of exactly kEchoLimit
    // bytes is shown whole, without dots.
    const std::vector<Case> cases = {
        {"plain/path#2", "plain/path#2"},
        {"tab\there\r\n", "tab\\there\\r\\n"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"\x7f", "\\x7f"},
        {"Pizza \xC3\xA0 la carte", "Pizza \xC3\xA0 la carte"},
        {std::string(kEchoLimit, 'b'), std::string(kEchoLimit, 'b')},
        {std::string(kEchoLimit + 1, 'b'), std::string(kEchoLimit, 'b') + "..."},
        // The cut falls inside the cake: the whole character goes.
        {std::string(kEchoLimit - 2, 'c') + cake, std::string(kEchoLimit - 2, 'c') + "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(Echo(c.input), c.shown) << c.input;
}

}  // namespace
