/*
 * Loads promotion settings from good, bad, oversized and missing JSON and checks that whatever
 * cannot be used falls back to its default. Most tests write a small file into a temporary folder
 * and load it by path, while Current reads from the engine's assets folder and also applies the
 * base address given on the command line. Warnings are counted in the world's log, so tests that
 * load more than once clear it in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "platform/data/Files.h"
#include "promotion/PromotionSettings.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;
using pz::test::TempDir;

namespace {

class PromotionSettingsTest : public ::testing::Test {
protected:
    // Writes the text to the same path each time, replacing the file before it, and loads it at
    // once. Tests may therefore use that path again after a call.
    PromotionSettings LoadText(const std::string& text) {
        std::string path = Files::Join(dir.path, "promotion.json"), error;
        EXPECT_TRUE(Files::WriteAllTextAtomic(path, text, error)) << error;
        return PromotionSettings::Load(path);
    }
    HeadlessWorld w;
    TempDir dir;
};

TEST_F(PromotionSettingsTest, TheShippedFileGivesTheDefaultsOfTheGame) {
    // The assets folder has to be set before Current is called, since that is where it looks for
    // the file.
    w.engine.assetsFolder = PIZZA_SOURCE_DIR "/assets";
    const PromotionSettings& s = PromotionSettings::Current();
    EXPECT_EQ(s.baseUrl.back(), '/');
    EXPECT_EQ(s.document.connectTimeoutSeconds, 10);
    EXPECT_EQ(s.document.overallTimeoutSeconds, 30);
    EXPECT_EQ(s.document.maxBodyBytes, 1u << 20);
    EXPECT_EQ(s.icon.maxBodyBytes, 4u << 20);
    EXPECT_TRUE(s.grownUpGate);
    EXPECT_EQ(s.storeAppDetails, "https://play.google.com/store/apps/details");
    // No log lines at all: every value in the shipped file was accepted.
    EXPECT_TRUE(w.log.entries.empty());
}

TEST_F(PromotionSettingsTest, ValuesOfTheWrongKindKeepTheirDefaultsInOneLineEach) {
    PromotionSettings s = LoadText(R"({"baseUrl": 5, "documentMaxBytes": -1, "iconOverallTimeoutSeconds": "soon",
                                      "grownUpGate": "yes", "iconMaxBytes": 2048, "documentConnectTimeoutSeconds": 0})");
    PromotionSettings defaults;
    EXPECT_EQ(s.baseUrl, defaults.baseUrl);
    EXPECT_EQ(s.document.maxBodyBytes, defaults.document.maxBodyBytes);
    EXPECT_EQ(s.icon.overallTimeoutSeconds, defaults.icon.overallTimeoutSeconds);
    EXPECT_EQ(s.document.connectTimeoutSeconds, defaults.document.connectTimeoutSeconds);
    EXPECT_TRUE(s.grownUpGate);
    EXPECT_EQ(s.icon.maxBodyBytes, 2048u);
    // Wrong kind are the number for baseUrl and the strings for the timeout and the gate; out of
    // range are -1 and 0. The good 2048 among them is still taken, so one bad key does not spoil
    // the rest.
    EXPECT_EQ(w.log.Count("wrong kind"), 3);
    EXPECT_EQ(w.log.Count("out of range"), 2);
}

// Numbers of the right kind but past what the game can use: a cap of 2^63 or
// more would switch the cap off, a timeout of 1e300 would wrap into 1 ms.
TEST_F(PromotionSettingsTest, NumbersOutOfRangeKeepTheirDefaultsWithAWarningNamingTheKey) {
    struct Case { const char* json; const char* key; const char* says = "is out of range"; };
    // A byte cap must be a whole number, so 1e30 is of the wrong kind, while a timeout accepts
    // such notation and 1e300 is judged by its range. The first value is 2^63, one past the
    // largest signed 64-bit number. Cases that leave out the message expect "is out of range".
    const Case cases[] = {
        {R"({"documentMaxBytes": 9223372036854775808})", "documentMaxBytes"},
        {R"({"documentMaxBytes": 18446744073709551615})", "documentMaxBytes"},
        {R"({"iconMaxBytes": 1e30})", "iconMaxBytes", "has a value of the wrong kind"},
        {R"({"iconMaxBytes": 0})", "iconMaxBytes"},
        {R"({"documentOverallTimeoutSeconds": 1e300})", "documentOverallTimeoutSeconds"},
        {R"({"documentConnectTimeoutSeconds": -5})", "documentConnectTimeoutSeconds"},
        {R"({"iconConnectTimeoutSeconds": 1e9})", "iconConnectTimeoutSeconds"},
    };
    PromotionSettings defaults;
    for (const Case& c : cases) {
        // Cleared for each case, so the count of 1 below belongs to this file alone.
        w.log.entries.clear();
        PromotionSettings s = LoadText(c.json);
        EXPECT_EQ(s.document.maxBodyBytes, defaults.document.maxBodyBytes) << c.json;
        EXPECT_EQ(s.icon.maxBodyBytes, defaults.icon.maxBodyBytes) << c.json;
        EXPECT_EQ(s.document.overallTimeoutSeconds, defaults.document.overallTimeoutSeconds) << c.json;
        EXPECT_EQ(s.document.connectTimeoutSeconds, defaults.document.connectTimeoutSeconds) << c.json;
        EXPECT_EQ(s.icon.connectTimeoutSeconds, defaults.icon.connectTimeoutSeconds) << c.json;
        EXPECT_EQ(w.log.Count(std::string("'") + c.key + "' " + c.says), 1) << c.json;
    }
    // Values inside the range are taken as they stand, an hour for the timeout included.
    PromotionSettings s = LoadText(R"({"documentMaxBytes": 2048, "documentOverallTimeoutSeconds": 3600})");
    EXPECT_EQ(s.document.maxBodyBytes, 2048u);
    EXPECT_EQ(s.document.overallTimeoutSeconds, 3600);
}

// The reader stops at its cap: a huge sparse file is refused without being read.
TEST_F(PromotionSettingsTest, AFileOverItsCapIsRefusedUnread) {
    std::string path = Files::Join(dir.path, "promotion.json");
    // Writes a valid file first, so that truncate has something to lengthen and only the size can
    // be the reason for the refusal.
    ASSERT_TRUE(LoadText("{}").grownUpGate);
    // The cast comes before the shift because 2 << 30 does not fit a 32-bit int. The result is 2
    // GiB.
    ASSERT_EQ(::truncate(path.c_str(), off_t(2) << 30), 0);
    w.log.entries.clear();
    PromotionSettings s = PromotionSettings::Load(path);
    EXPECT_EQ(s.baseUrl, PromotionSettings().baseUrl);
    EXPECT_EQ(w.log.Count("more than the 65536"), 1);
}

TEST_F(PromotionSettingsTest, ABrokenOrMissingFileGivesTheDefaults) {
    // The first text is not JSON at all; the second is valid JSON but an array. Both give the same
    // message.
    for (const char* text : {"{not json", "[1, 2]"}) {
        w.log.entries.clear();
        PromotionSettings s = LoadText(text);
        EXPECT_EQ(s.baseUrl, PromotionSettings().baseUrl);
        EXPECT_EQ(w.log.Count("not a JSON object"), 1) << text;
    }
    PromotionSettings s = PromotionSettings::Load(Files::Join(dir.path, "none.json"));
    EXPECT_TRUE(s.grownUpGate);
}

TEST_F(PromotionSettingsTest, TheCommandLineMovesTheBaseAndItAlwaysEndsWithASlash) {
    w.engine.assetsFolder = dir.path;  // no settings file here
    // The first address gets a slash added and the second already has one and keeps just that. The
    // second call also replaces the first override.
    PromotionSettings::OverrideBase("http://127.0.0.1:8080/promo");
    EXPECT_EQ(PromotionSettings::Current().baseUrl, "http://127.0.0.1:8080/promo/");
    PromotionSettings::OverrideBase("http://other.example/");
    EXPECT_EQ(PromotionSettings::Current().baseUrl, "http://other.example/");
    // Load takes the base from the file it is given, even with an override in force, and adds the
    // slash too.
    EXPECT_EQ(LoadText(R"({"baseUrl": "https://host.example/x"})").baseUrl, "https://host.example/x/");
}

}  // namespace
