/*
 * Plants a settings.json in a headless world's data folder, then checks what PlayerPrefs reads
 * from it, what it logs and what a save writes back. The order matters: the world comes first
 * because it owns the folder, then the file, then the first PlayerPrefs call, which has to find
 * the planted text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/PlayerPrefs.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

namespace {

std::string SettingsPath(const HeadlessWorld& w) { return Files::Join(w.data.path, "settings.json"); }

void Plant(const HeadlessWorld& w, const std::string& text) {
    std::string error;
    ASSERT_TRUE(Files::WriteAllTextAtomic(SettingsPath(w), text, error)) << error;
}

// Reads the file itself and not the store, so it shows what Save really wrote.
Json Stored(const HeadlessWorld& w) {
    std::string text, error;
    EXPECT_TRUE(Files::ReadAllText(SettingsPath(w), text, error)) << error;
    return Json::parse(text);
}

// Each stored value: what the game reads, whether one warning names it, and
// that a save keeps it as it was while the game leaves the key alone.
TEST(SettingsValuesTest, WrongValuesAreLoggedReadAsNotSetAndKeptAsTheyAre) {
    struct Case {
        const char* what;
        const char* value;  // as written in the file
        bool usable;
        // What GetInt gives with 7 as the fallback. No usable case stores 7, so a 7 means the
        // value was taken as not set.
        int reads;
    };
    const std::vector<Case> cases = {
        {"an integer", "1", true, 1},
        {"the lowest integer", "-2147483648", true, -2147483648},
        {"a whole number as a float", "1.0", true, 1},
        {"a whole number in exponent form", "1e3", true, 1000},
        {"a number as a text", "\"1\"", false, 7},
        {"one past the highest integer", "2147483648", false, 7},
        {"one below the lowest integer", "-2147483649", false, 7},
        {"a huge unsigned", "18446744073709551615", false, 7},
        {"a fraction", "0.5", false, 7},
        {"true", "true", false, 7},
        {"null", "null", false, 7},
        {"a list", "[1, 2]", false, 7},
        {"an object of another version", "{\"volume\": 0.5, \"z\": [1, {\"b\": 2, \"a\": 1}]}", false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessWorld w;
        const std::string text = std::string("{\"IsFirstTime\": ") + c.value + "}";
        Plant(w, text);
        EXPECT_EQ(PlayerPrefs::HasKey("IsFirstTime"), c.usable);
        EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", 7), c.reads);
        int warnings = 0;
        for (const auto& e : w.log.entries) warnings += e.level == LogLevel::Warning;
        EXPECT_EQ(warnings, c.usable ? 0 : 1);
        if (!c.usable) {
            EXPECT_EQ(w.log.Count("\"IsFirstTime\""), 1);
        }

        PlayerPrefs::SetInt("Other", 2);
        PlayerPrefs::Save();
        // Both sides pass through the same parser, so spelling such as 1e3 cannot make them
        // differ, while a change of kind (1 into "1") still shows.
        EXPECT_EQ(Stored(w)["IsFirstTime"].dump(), Json::parse(c.value).dump());
        EXPECT_EQ(Stored(w)["Other"], 2);

        // Once the game sets the key, its own value replaces the old one.
        PlayerPrefs::SetInt("IsFirstTime", 1);
        PlayerPrefs::Save();
        EXPECT_EQ(Stored(w)["IsFirstTime"], 1);
    }
}

TEST(SettingsValuesTest, ManyWrongMembersAreCountedInOneLineAfterTheFirstFew) {
    HeadlessWorld w;
    Json j = Json::object();
    for (int i = 0; i < 25; ++i) {
        std::string key = "k";
        key += std::to_string(100 + i);
        j[key] = "x";
    }
    Plant(w, j.dump());
    EXPECT_FALSE(PlayerPrefs::HasKey("k100"));
    // Of the 25 wrong members the summary counts 15, so 10 get a line of their own and the summary
    // is the eleventh entry.
    EXPECT_EQ(int(w.log.entries.size()), SettingsStore::kMaxMemberLines + 1);
    EXPECT_TRUE(w.log.Contains("15 more settings members"));
}

TEST(SettingsValuesTest, AFileOverTheCapIsRefusedInOneLineAndTheStoreStartsEmpty) {
    HeadlessWorld w;
    // The padding alone is as long as the cap, so the text around it pushes the file over.
    // IsFirstTime is a good value ahead of the padding: not finding it shows the file is refused
    // whole.
    std::string text = "{\"IsFirstTime\": 1, \"pad\": \"" + std::string(SettingsStore::kMaxFileBytes, 'x') + "\"}";
    Plant(w, text);
    EXPECT_FALSE(PlayerPrefs::HasKey("IsFirstTime"));
    ASSERT_EQ(w.log.entries.size(), 1u);
    EXPECT_NE(w.log.entries[0].text.find("more than the 1048576"), std::string::npos) << w.log.entries[0].text;
}

TEST(SettingsValuesTest, AKeyShownInALogLineIsEscapedAndCut) {
    HeadlessWorld w;
    Json j = Json::object();
    j[std::string("bell\x07") + std::string(200, 'k')] = "x";
    Plant(w, j.dump());
    EXPECT_FALSE(PlayerPrefs::HasKey("IsFirstTime"));
    ASSERT_EQ(w.log.entries.size(), 1u);
    const std::string& line = w.log.entries[0].text;
    EXPECT_EQ(line.find('\x07'), std::string::npos);
    EXPECT_NE(line.find("bell\\u0007"), std::string::npos);
    // The key is 205 characters long (4 + 1 + 200), so uncut it would break this limit on its own.
    // The path's length is added because it differs with the data folder.
    EXPECT_LT(line.size(), 200u + SettingsPath(w).size());
}

}  // namespace
