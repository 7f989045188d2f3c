/*
 * Checks ParseScript, which turns script text into a list of ScriptCommand values or an error that
 * names the line. Accepted commands go through ParseOne one at a time and are compared field by
 * field. Longer sources show how lines are counted, and a table of mistakes checks the messages. A
 * successful parse replaces the output list, while a refused one must leave it as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Script.h"

using namespace pz;
using Kind = ScriptCommand::Kind;

namespace {

// Parses a source that must hold exactly one command. Failures are recorded without stopping, so
// an empty result is replaced by a default command instead of being indexed, and the caller's
// comparisons still run.
ScriptCommand ParseOne(const std::string& line) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_TRUE(ParseScript(line, cmds, error)) << line << ": " << error;
    EXPECT_EQ(cmds.size(), 1u) << line;
    return cmds.empty() ? ScriptCommand{} : cmds[0];
}

}  // namespace

TEST(ScriptParserTest, EachCommandReadsItsArguments) {
    // Fields that a row leaves out keep these defaults and are compared as well, so a command that
    // filled a field it has no use for would fail.
    struct Case {
        std::string line;
        Kind kind;
        std::string path{}, toPath{}, text{};
        double seconds = 0;
        std::uint64_t frames = 0;
    };
    // The free text of text and expect-text runs to the end of the line: inner double spaces and a
    // # stay in it, while spaces around it are trimmed. An expect-text with only a path expects an
    // empty text. A wait-scene without a number waits up to 60 seconds. A suffix such as #2 stays
    // part of the path.
    const std::vector<Case> cases = {
        {"wait 1.5", Kind::Wait, "", "", "", 1.5},
        {"wait 0", Kind::Wait, "", "", "", 0},
        {"wait .5", Kind::Wait, "", "", "", 0.5},
        {"wait 5.", Kind::Wait, "", "", "", 5},
        {"wait 604800", Kind::Wait, "", "", "", 604800},
        {"frames 1000000000", Kind::Frames, "", "", "", 0, 1000000000},
        {"key \"left shift\"", Kind::Key, "", "", "left shift"},
        {"click Row/Item#1000000", Kind::Click, "Row/Item#1000000"},
        {"frames 12", Kind::Frames, "", "", "", 0, 12},
        {"wait-scene MainMenu", Kind::WaitScene, "", "", "MainMenu", 60},
        {"wait-scene MainMenu 2.5", Kind::WaitScene, "", "", "MainMenu", 2.5},
        {"click Canvas/Dialog/YesButton", Kind::Click, "Canvas/Dialog/YesButton"},
        {"drag Row/Item#2 Plate", Kind::Drag, "Row/Item#2", "Plate"},
        {"press Piece", Kind::Press, "Piece"},
        {"move Plate", Kind::Move, "Plate"},
        {"release", Kind::Release},
        {"key escape", Kind::Key, "", "", "escape"},
        {"text Chef Mia  #1", Kind::Text, "", "", "Chef Mia  #1"},
        {"expect-scene MainMenu", Kind::ExpectScene, "", "", "MainMenu"},
        {"expect-active Canvas/Dialog", Kind::ExpectActive, "Canvas/Dialog"},
        {"expect-inactive Canvas/Hidden", Kind::ExpectInactive, "Canvas/Hidden"},
        {"expect-text Canvas/Title Hello, grown-ups!", Kind::ExpectText, "Canvas/Title", "", "Hello, grown-ups!"},
        {"expect-text Canvas/Status", Kind::ExpectText, "Canvas/Status", "", ""},
        {"print Canvas/Title", Kind::Print, "Canvas/Title"},
        {"tree", Kind::Tree},
        {"save", Kind::Save},
        // Spaces around words, tabs, Windows line ends, and names with spaces in quotes.
        {"   click\tCanvas/Button   ", Kind::Click, "Canvas/Button"},
        {"print Canvas/Title\r", Kind::Print, "Canvas/Title"},
        {"click \"Canvas/Play Button\"", Kind::Click, "Canvas/Play Button"},
        {"drag \"A b\" \"C d#2\"", Kind::Drag, "A b", "C d#2"},
        {"expect-text \"Canvas/Score Label\"  12 coins ", Kind::ExpectText, "Canvas/Score Label", "", "12 coins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptCommand cmd = ParseOne(c.line);
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.line, 1);
        EXPECT_EQ(cmd.path, c.path);
        EXPECT_EQ(cmd.toPath, c.toPath);
        EXPECT_EQ(cmd.text, c.text);
        EXPECT_EQ(cmd.seconds, c.seconds);
        EXPECT_EQ(cmd.frames, c.frames);
    }
}

TEST(ScriptParserTest, CommentsAndBlankLinesAreSkippedButCountedAsLines) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(ParseScript("# boot\n\n   \n  # indented comment\nwait 1\r\n\t\nclick Canvas/Item#2\nsave", cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].line, 5);
    EXPECT_EQ(cmds[1].line, 7);
    EXPECT_EQ(cmds[1].path, "Canvas/Item#2") << "a # inside a path is not a comment";
    EXPECT_EQ(cmds[2].line, 8) << "the last line needs no line end";

    // The list still holds the three commands from above, so this also shows that an empty script
    // succeeds and clears the old content.
    ASSERT_TRUE(ParseScript("", cmds, error));
    EXPECT_TRUE(cmds.empty());
}

TEST(ScriptParserTest, MistakesNameTheLineAndWhatWasWrong) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump", "line 1: unknown command 'jump'"},
        {"wait 1\n\nClick Button", "line 3: unknown command 'Click'"},
        {"wait", "line 1: wait takes a number of seconds"},
        {"wait soon", "line 1: wait takes a number of seconds from 0 to 604800 (a week), not 'soon'"},
        {"wait -2", "not '-2'"},
        {"wait nan", "not 'nan'"},
        {"wait 1 2", "line 1: wait takes a number of seconds from 0 to 604800 (a week), but '2' follows"},
        {"frames", "line 1: frames takes a whole number of frames"},
        {"frames 2.5", "not '2.5'"},
        {"frames -1", "not '-1'"},
        {"frames 99999999999", "not '99999999999'"},
        {"click", "line 1: click takes one PATH"},
        {"click A B", "click takes one PATH, but 'B' follows"},
        {"click \"\"", "not an empty name"},
        {"click \"Open quote", "a quote that is never closed"},
        {"click \"A\"B", "a closing quote followed by more text"},
        {"drag A", "line 1: drag takes two PATHs"},
        {"drag A B C", "but 'C' follows"},
        {"release now", "release takes nothing after it, but 'now' follows"},
        {"tree x", "tree takes nothing after it"},
        {"save x", "save takes nothing after it"},
        {"key", "key takes a key NAME"},
        {"key a b", "but 'b' follows"},
        {"text", "text takes the text to type"},
        {"text    ", "text takes the text to type"},
        {"expect-scene", "expect-scene takes a scene NAME"},
        {"wait-scene", "wait-scene takes a scene NAME"},
        {"wait-scene MainMenu 1e9", "wait-scene takes a scene NAME and, if you like, the most seconds"},
        {"wait-scene MainMenu 10 more", "but 'more' follows"},
        {"expect-active", "expect-active takes one PATH"},
        {"expect-text", "expect-text takes a PATH and the expected text"},
    };
    for (const auto& [source, fragment] : cases) {
        SCOPED_TRACE(source);
        // Starts with one command in the list, so that clearing it or appending to it would change
        // the size checked at the end.
        std::vector<ScriptCommand> cmds = {ScriptCommand{}};
        std::string error;
        EXPECT_FALSE(ParseScript(source, cmds, error));
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
        EXPECT_EQ(cmds.size(), 1u) << "a refused script leaves the output alone";
    }
}
