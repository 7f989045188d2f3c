/*
 * Lays out coloured text runs with LayoutText and checks the resulting lines. A fake measure of 10
 * pixels a character stands in for a font, so widths and x positions can be worked out by
 * counting. The wrapping table compares only the joined text of each line, while the later tests
 * look at the pieces and their run index, x and line width.
 */
#include <gtest/gtest.h>

#include "backends/draw/TextLayout.h"

namespace pz {
namespace {

// Every character is 10 pixels wide: positions can be read off the text.
int TenEach(const std::string& s) {
    int n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the two bytes
    // C3 A9 measure 10, not 20.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n * 10;
}

// Joins the pieces of each line, dropping run and position; a line without pieces comes out as an
// empty string.
std::vector<std::string> Lines(const std::vector<TextRun>& runs, int width) {
    std::vector<std::string> out;
    for (const auto& line : LayoutText(runs, width, TenEach)) {
        std::string s;
        for (const auto& p : line.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    struct Case {
        const char* name;
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // The limit is inclusive: "abc def" is 7 characters, 70 pixels, and stays whole at width 70.
    // Width 0 turns wrapping off.
    const std::vector<Case> cases = {
        {"fits", "Yes please", 200, {"Yes please"}},
        {"wraps between words", "Hello little chef", 110, {"Hello", "little chef"}},
        {"exact fit", "abc def", 70, {"abc def"}},
        {"spaces at a wrap go", "aaa    bbb", 50, {"aaa", "bbb"}},
        {"paragraphs", "one\ntwo", 500, {"one", "two"}},
        {"blank line kept", "a\n\nb", 500, {"a", "", "b"}},
        {"long word broken", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"long word after a short one", "hi abcdefgh", 50, {"hi", "abcde", "fgh"}},
        {"no wrapping", "one two three", 0, {"one two three"}},
        {"leading spaces of a paragraph stay", "  x", 100, {"  x"}},
        {"multibyte characters are not split", "\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines({{c.text, false, {}}}, c.width), c.lines);
    }
}

TEST(TextLayout, PiecesKeepTheirRunAndPosition) {
    // "Tap <red>here</red> now please" in 12 characters: a coloured word amid plain ones.
    std::vector<TextRun> runs = {{"Tap ", false, {}}, {"here", true, {1, 0, 0, 1}}, {" now please", false, {}}};
    auto lines = LayoutText(runs, 120, TenEach);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].pieces.size(), 3u);
    EXPECT_EQ(lines[0].pieces[0].text, "Tap ");
    EXPECT_EQ(lines[0].pieces[1].text, "here");
    EXPECT_EQ(lines[0].pieces[1].run, 1u);
    EXPECT_EQ(lines[0].pieces[1].x, 40);
    // "Tap here now" fills the 120 pixels exactly, so the space before "please" is dropped and the
    // third run is split over both lines.
    EXPECT_EQ(lines[0].pieces[2].text, " now");
    EXPECT_EQ(lines[0].pieces[2].x, 80);
    EXPECT_EQ(lines[0].width, 120);
    ASSERT_EQ(lines[1].pieces.size(), 1u);
    EXPECT_EQ(lines[1].pieces[0].text, "please");
    EXPECT_EQ(lines[1].pieces[0].run, 2u);
    EXPECT_EQ(lines[1].pieces[0].x, 0);
}

TEST(TextLayout, AWordSpanningRunsWrapsWhole) {
    // "Pizza" is one word though its halves differ in colour.
    std::vector<TextRun> runs = {{"my Piz", false, {}}, {"za", true, {0, 1, 0, 1}}};
    // "my Piz" alone would fit in 60 pixels, but "my Pizza" needs 80. Breaking where the colour
    // changes would strand "za", so the whole word moves down.
    auto lines = LayoutText(runs, 60, TenEach);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[1].pieces.size(), 2u);
    EXPECT_EQ(lines[1].pieces[0].text, "Piz");
    EXPECT_EQ(lines[1].pieces[1].text, "za");
    EXPECT_EQ(lines[1].pieces[1].x, 30);
}

TEST(TextLayout, EmptyTextIsOneEmptyLine) {
    auto lines = LayoutText({}, 100, TenEach);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].pieces.empty());
    EXPECT_EQ(lines[0].width, 0);
}

}  // namespace
}  // namespace pz
