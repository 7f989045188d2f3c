/*
 * Checks the project's JSON parser against the library's own, then the reading of a JSON value as
 * a 32-bit integer. The two parsers are compared by their dumped text, which shows member order as
 * well as values. On bad input both functions must report the failure and leave the caller's
 * variable as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/JsonRead.h"

using namespace pz;

namespace {

TEST(ParseJsonTest, AgreesWithTheLibraryOnOrderAndRepeatedMembers) {
    const std::vector<std::string> texts = {
        R"({"b": 1, "a": [true, null, {"y": 2.5, "x": "t\u00e9"}], "c": {}})",
        R"({"k": 1, "j": 2, "k": 3})",  // repeated: first place, last value
        R"([1, -2, 18446744073709551615, "s", [], [[]]])",
        R"("just a text")",
        " 42 ",
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t);
        Json ours;
        std::string error;
        ASSERT_TRUE(ParseJson(t, ours, error)) << error;
        EXPECT_EQ(ours.dump(), Json::parse(t).dump());
    }
}

TEST(ParseJsonTest, ABigObjectWithRepeatedMembersMatchesTheLibrary) {
    std::string text = "{";
    // Numbers 200 to 299 reuse the names m0 to m99, so m5 is written with 5 and later with 205,
    // and the last one stays. The 200 different names and "last" make 201 members.
    for (int i = 0; i < 300; ++i) text += "\"m" + std::to_string(i % 200) + "\": " + std::to_string(i) + ",";
    text += "\"last\": {\"a\": 1, \"a\": 2}}";
    Json ours;
    std::string error;
    ASSERT_TRUE(ParseJson(text, ours, error)) << error;
    EXPECT_EQ(ours.size(), 201u);
    EXPECT_EQ(ours["m5"], 205);
    EXPECT_EQ(ours.dump(), Json::parse(text).dump());
}

TEST(ParseJsonTest, BadTextIsRefusedWithAPlaceAndLeavesTheValue) {
    struct Case {
        std::string text;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"", "at byte"},
        {"{\"a\": 1,", "at byte"},
        {"{\"a\": 1} x", "at byte"},
        {"\"bad \xff utf-8\"", "at byte"},
        {std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'), "nested deeper than 512"},
    };
    for (const auto& c : cases) {
        // Shortens the trace, since the nested case is over a thousand brackets long.
        SCOPED_TRACE(c.text.substr(0, 20));
        Json value = "unchanged";
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, value, error));
        EXPECT_EQ(value, "unchanged");
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    Json deep;
    std::string error;
    // Nesting of exactly the allowed depth must pass, while one level more is refused above.
    EXPECT_TRUE(ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), deep, error)) << error;
}

TEST(ReadInt32Test, TakesWholeNumbersInRangeAndNeverWraps) {
    struct Case {
        const char* json;
        IntReading reading;
        int value;
    };
    // What counts is the value and not its spelling, so 3.0 and -1e3 are whole numbers. The lowest
    // int is written as a subtraction because 2147483648 does not fit in an int.
    const std::vector<Case> cases = {
        {"0", IntReading::Ok, 0},
        {"2147483647", IntReading::Ok, 2147483647},
        {"-2147483648", IntReading::Ok, -2147483647 - 1},
        {"3.0", IntReading::Ok, 3},
        {"-1e3", IntReading::Ok, -1000},
        {"2147483648", IntReading::OutOfRange, 9},
        {"-2147483649", IntReading::OutOfRange, 9},
        {"1e308", IntReading::OutOfRange, 9},
        {"0.5", IntReading::NotWhole, 9},
        {"\"1\"", IntReading::NotANumber, 9},
        {"true", IntReading::NotANumber, 9},
        {"null", IntReading::NotANumber, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The failing rows expect this 9 back, which proves that a refused value writes nothing.
        int out = 9;
        EXPECT_EQ(ReadInt32(Json::parse(c.json), out), c.reading);
        EXPECT_EQ(out, c.value);
    }
}

}  // namespace
