/*
 * Compares the decimal readers ParseSeconds and ParseSignedDecimal with std::from_chars and checks
 * which texts they refuse. Hand-picked and generated texts go through both, and the values must be
 * exactly equal, not merely close.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "script/TextNumbers.h"

using namespace pz;

namespace {

template <typename T>
bool FromChars(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::fixed);
    // Success means the whole text was used up: '1.5x' would parse as 1.5 but leave the pointer
    // before the x.
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// Decimals are read without floating-point from_chars (the web build's library
// has none), to the very same values, within the same limits.
TEST(TextNumbersTest, DecimalsReadAsFromCharsReadsThem) {
    std::vector<std::string> texts{"0", "3", "0.25", ".5", "5.", "604800", "0.1", "0.3", "2.675", "1.0000000000000002",
                                   "123456.789012345678901234567890", "0.000001", "604799.99999999999999999999",
                                   "0.1000000000000000055511151231257827", "604799.9999999999"};
    // A fixed seed makes a failing text come up again on the next run.
    std::mt19937 g(5);
    for (int i = 0; i < 2000; ++i) {
        char text[64];
        // The whole part stays below 604800, the limit of ParseSeconds. The fraction is padded
        // with zeros: width 9 and the number 1234 give '.000001234'.
        std::snprintf(text, sizeof text, "%u.%0*u", unsigned(g() % 604800), int(1 + g() % 9), unsigned(g() % 1000000000));
        texts.push_back(text);
    }
    for (const std::string& t : texts) {
        double seconds = -1, expected = -1;
        ASSERT_TRUE(FromChars(t, expected)) << t;
        ASSERT_TRUE(ParseSeconds(t, seconds)) << t;
        EXPECT_EQ(seconds, expected) << t;
        float f = 0, ef = 0;
        ASSERT_TRUE(FromChars(t, ef)) << t;
        ASSERT_TRUE(ParseSignedDecimal(t, 1e7f, f)) << t;
        EXPECT_EQ(f, ef) << t;
        ASSERT_TRUE(ParseSignedDecimal("-" + t, 1e7f, f)) << t;
        EXPECT_EQ(f, t.find_first_not_of("0.") == std::string::npos ? 0.0f : -ef) << t;
    }
}

TEST(TextNumbersTest, WhatIsNoPlainDecimalOrOutOfRangeIsRefused) {
    double d = 7;
    // 604800 itself is accepted in the test above; a ten-thousandth more is not.
    for (const char* t : {"", ".", "-1", "+1", "1e3", "0x10", "inf", "nan", "1.2.3", " 1", "1 ", "604800.0001", "1,5"})
        EXPECT_FALSE(ParseSeconds(t, d)) << t;
    // A refused text must leave the caller's value as it was.
    EXPECT_EQ(d, 7);
    float f = 7;
    for (const char* t : {"", "-", "--1", "1e3", "101", "-101", "1.2.3", "inf"}) EXPECT_FALSE(ParseSignedDecimal(t, 100, f)) << t;
    EXPECT_EQ(f, 7);
    EXPECT_TRUE(ParseSignedDecimal("-0", 100, f));
    EXPECT_EQ(f, 0.0f);
    // -0.0f equals 0.0f in a comparison, so the sign bit is what shows that the minus was dropped.
    EXPECT_FALSE(std::signbit(f));
    // A number so long it underflows or overflows is refused, not rounded to nothing or to infinity.
    EXPECT_FALSE(ParseSeconds(std::string(400, '9'), d));
    EXPECT_FALSE(ParseSignedDecimal("0." + std::string(60, '0') + "1", 100, f));
}
