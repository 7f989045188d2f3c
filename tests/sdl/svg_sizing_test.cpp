/*
 * Checks the text edits that let an SVG be drawn at another size without touching its shapes.
 * ReadSvgSize finds the size a picture was drawn at, ResizeSvg rewrites the root tag for a new
 * size, and ResizeSvgRows does the same for a run of rows. The tests search the resulting text for
 * the attributes they expect, so they depend on how those are spelled. The last test runs the
 * first two functions over the game's own art.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/draw/SvgSizing.h"
#include "platform/data/Files.h"

namespace pz {
namespace {

TEST(SvgSizing, ReadsTheDrawnSize) {
    struct Case {
        const char* name;
        const char* svg;
        bool ok;
        float w, h;
    };
    // A viewBox wins over width and height: the first case reads 300 by 120, not 10 by 10. A px
    // suffix is accepted, a percentage is not, and the root element itself must be the svg.
    const Case cases[] = {
        {"viewBox first", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 300 120">)", true, 300, 120},
        {"commas in viewBox", R"(<svg viewBox="0,0,64,32"></svg>)", true, 64, 32},
        {"width and height", R"(<svg width="128px" height="96"></svg>)", true, 128, 96},
        {"declaration and comment first", "<?xml version=\"1.0\"?>\n<!-- a <svg> in a comment -->\n<svg width='5' height='7'/>", true, 5, 7},
        {"percent is no size", R"(<svg width="100%" height="100%"></svg>)", false, 0, 0},
        {"zero viewBox", R"(<svg viewBox="0 0 0 10"></svg>)", false, 0, 0},
        {"not svg", R"(<html><svg width="1" height="1"></svg></html>)", false, 0, 0},
        {"empty", "", false, 0, 0},
        {"unterminated tag", R"(<svg width="1" height=)", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float w = 0, h = 0;
        EXPECT_EQ(ReadSvgSize(c.svg, w, h), c.ok);
        if (!c.ok) continue;
        EXPECT_FLOAT_EQ(w, c.w);
        EXPECT_FLOAT_EQ(h, c.h);
    }
}

TEST(SvgSizing, ResizesTheRootAndStretchesTheViewBox) {
    // Only the width doubles here, so the aspect ratio changes. With xMidYMid left in place the
    // drawing would be centred with empty sides instead of stretched, which is why it must become
    // none.
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="120" viewBox="0 0 300 120" preserveAspectRatio="xMidYMid"><rect width="300" height="120"/></svg>)";
    std::string out;
    ASSERT_TRUE(ResizeSvg(svg, 600, 120, out));
    EXPECT_NE(out.find(R"(width="600" height="120")"), std::string::npos) << out;
    EXPECT_NE(out.find(R"(viewBox="0 0 300 120")"), std::string::npos);
    EXPECT_NE(out.find(R"(preserveAspectRatio="none")"), std::string::npos);
    EXPECT_EQ(out.find("xMidYMid"), std::string::npos);
    EXPECT_NE(out.find(R"(xmlns="http://www.w3.org/2000/svg")"), std::string::npos);
    EXPECT_NE(out.find(R"(<rect width="300" height="120"/></svg>)"), std::string::npos);  // the drawing is untouched
    float w, h;
    // The width now says 600, yet 300 is read, because the viewBox still holds the drawn size and
    // comes first.
    ASSERT_TRUE(ReadSvgSize(out, w, h));  // still the size it was drawn at
    EXPECT_FLOAT_EQ(w, 300);
}

TEST(SvgSizing, AddsAViewBoxWhenOnlyASizeIsGiven) {
    std::string out;
    ASSERT_TRUE(ResizeSvg(R"(<svg width="50" height="20"><circle r="5"/></svg>)", 100, 40, out));
    // The closing quote is left out of the search, so the height may be written in any form.
    EXPECT_NE(out.find("viewBox=\"0 0 50"), std::string::npos) << out;
    EXPECT_NE(out.find(R"(width="100" height="40")"), std::string::npos);
    EXPECT_FALSE(ResizeSvg(R"(<svg><circle r="5"/></svg>)", 100, 40, out));  // nothing to scale from
    EXPECT_FALSE(ResizeSvg(R"(<svg width="5" height="5"/>)", 0, 40, out));
}

TEST(SvgSizing, RowsOfASizedPictureAreAPictureOfTheirOwn) {
    // The viewBox starts at 10,20 rather than at zero, so a result that forgets to add the origin
    // is caught.
    const std::string svg = R"(<svg width="300" height="120" viewBox="10 20 300 120"><rect width="300" height="120"/></svg>)";
    struct Case {
        int top, rows;
        bool ok;
        const char* size;
        const char* viewBox;
    };
    // Drawing 120 units over 240 rows makes each row half a unit. Rows 60 to 119 therefore start
    // at 20 + 30 = 50 and span 30 units, and row 239 starts at 20 + 119.5 = 139.5. The refused 200
    // + 41 ends at 241, one row too many.
    const Case cases[] = {
        {0, 240, true, R"(width="600" height="240")", R"(viewBox="10 20 300 120")"},  // all of it: as resized
        {60, 60, true, R"(width="600" height="60")", R"(viewBox="10 50 300 30")"},
        {0, 1, true, R"(width="600" height="1")", R"(viewBox="10 20 300 0.5")"},
        {239, 1, true, R"(width="600" height="1")", R"(viewBox="10 139.5 300 0.5")"},
        {-1, 10, false, "", ""},
        {0, 0, false, "", ""},
        {200, 41, false, "", ""},  // past the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + "+" + std::to_string(c.rows));
        std::string out;
        ASSERT_EQ(ResizeSvgRows(svg, 600, 240, c.top, c.rows, out), c.ok);
        if (!c.ok) continue;
        EXPECT_NE(out.find(c.size), std::string::npos) << out;
        EXPECT_NE(out.find(c.viewBox), std::string::npos) << out;
    }
    std::string whole, rows;
    ASSERT_TRUE(ResizeSvg(svg, 600, 240, whole));
    ASSERT_TRUE(ResizeSvgRows(svg, 600, 240, 0, 240, rows));
    EXPECT_EQ(rows, whole);
}

TEST(SvgSizing, EveryPictureOfTheGameHasASize) {
    int seen = 0;
    for (auto& e : std::filesystem::directory_iterator(std::string(PIZZA_SOURCE_DIR) + "/assets/art")) {
        if (e.path().extension() != ".svg") continue;
        std::string text, error;
        ASSERT_TRUE(Files::ReadAllText(e.path().string(), text, error)) << error;
        float w = 0, h = 0;
        EXPECT_TRUE(ReadSvgSize(text, w, h)) << e.path();
        std::string sized;
        EXPECT_TRUE(ResizeSvg(text, 64, 64, sized)) << e.path();
        seen++;
    }
    // Without this, a folder holding no SVG would pass with nothing checked.
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace pz
