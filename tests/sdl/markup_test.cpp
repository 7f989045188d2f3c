/*
 * Runs a table of strings through ParseColorMarkup and compares the resulting runs of plain and
 * coloured text, with markup that cannot be used kept as literal text.
 */
#include <gtest/gtest.h>

#include "backends/draw/Markup.h"

namespace pz {
namespace {

// Uses EXPECT because ASSERT needs a function returning void. A mistyped colour in the table is
// reported here, with its text.
Color C(const char* hex) {
    Color c;
    EXPECT_TRUE(Color::FromHex(hex, c)) << hex;
    return c;
}
TextRun Plain(const char* t) { return {t, false, {}}; }
TextRun Colored(const char* t, const char* hex) { return {t, true, C(hex)}; }

TEST(Markup, ParsesColourTagsAndShowsBadMarkupAsWritten) {
    struct Case {
        const char* name;
        const char* input;
        std::vector<TextRun> runs;
    };
    // A closing tag pairs with the nearest open one, so nested red and blue give three runs and
    // the text after the inner close is red again. An opener left without a close becomes plain
    // text. Unusable tags join the plain text around them in one run, and an empty span leaves no
    // run at all.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"plain", "Hello", {Plain("Hello")}},
        {"one colour", "a <color=#ff0000>red</color> b",
         {Plain("a "), Colored("red", "#ff0000"), Plain(" b")}},
        {"with alpha", "<color=#11223380>x</color>", {Colored("x", "#11223380")}},
        {"quoted value", "<color=\"#00ff00\">g</color>", {Colored("g", "#00ff00")}},
        {"nested", "<color=#ff0000>r<color=#0000ff>b</color>r</color>",
         {Colored("r", "#ff0000"), Colored("b", "#0000ff"), Colored("r", "#ff0000")}},
        {"unknown tag stays", "<b>bold</b> <color=#ffffff>w</color>",
         {Plain("<b>bold</b> "), Colored("w", "#ffffff")}},
        {"unclosed tag stays", "<color=#ff0000>red", {Plain("<color=#ff0000>red")}},
        {"stray close stays", "a</color>b", {Plain("a</color>b")}},
        {"bad hex stays", "<color=#ff00zz>x</color>", {Plain("<color=#ff00zz>x</color>")}},
        {"short hex stays", "<color=#fff>x</color>", {Plain("<color=#fff>x</color>")}},
        {"named colour stays", "<color=red>x</color>", {Plain("<color=red>x</color>")}},
        {"no closing bracket", "<color=#ff0000 oops", {Plain("<color=#ff0000 oops")}},
        {"only the unmatched opener stays", "<color=#ff0000><color=#00ff00>g</color>",
         {Plain("<color=#ff0000>"), Colored("g", "#00ff00")}},
        {"a lone less-than", "1 < 2", {Plain("1 < 2")}},
        {"empty colour span", "<color=#ff0000></color>x", {Plain("x")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole lists are compared, so splitting one plain stretch into two runs fails even when
        // the joined text is the same.
        EXPECT_EQ(ParseColorMarkup(c.input), c.runs);
    }
}

}  // namespace
}  // namespace pz
