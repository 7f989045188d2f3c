#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Files.h"
#include "promotion/PromotionSettings.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;
using pz::test::TempDir;

namespace {

class PromotionSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { PromotionSettings::ResetForTests(); }
    void TearDown() override { PromotionSettings::ResetForTests(); }
    PromotionSettings LoadText(const std::string& text) {
        std::string path = Files::Join(dir.path, "promotion.json"), error;
        EXPECT_TRUE(Files::WriteAllTextAtomic(path, text, error)) << error;
        return PromotionSettings::Load(path);
    }
    HeadlessWorld w;
    TempDir dir;
};

TEST_F(PromotionSettingsTest, TheShippedFileGivesTheDefaultsOfTheGame) {
    w.engine.assetsFolder = PIZZA_SOURCE_DIR "/assets";
    const PromotionSettings& s = PromotionSettings::Current();
    EXPECT_EQ(s.baseUrl.back(), '/');
    EXPECT_EQ(s.document.connectTimeoutSeconds, 10);
    EXPECT_EQ(s.document.overallTimeoutSeconds, 30);
    EXPECT_EQ(s.document.maxBodyBytes, 1u << 20);
    EXPECT_EQ(s.icon.maxBodyBytes, 4u << 20);
    EXPECT_TRUE(s.grownUpGate);
    EXPECT_EQ(s.storeAppDetails, "https://play.google.com/store/apps/details");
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
    EXPECT_EQ(w.log.Count("wrong kind"), 5);
}

TEST_F(PromotionSettingsTest, ABrokenOrMissingFileGivesTheDefaults) {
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
    PromotionSettings::OverrideBase("http://127.0.0.1:8080/promo");
    EXPECT_EQ(PromotionSettings::Current().baseUrl, "http://127.0.0.1:8080/promo/");
    PromotionSettings::OverrideBase("http://other.example/");
    EXPECT_EQ(PromotionSettings::Current().baseUrl, "http://other.example/");
    EXPECT_EQ(LoadText(R"({"baseUrl": "https://host.example/x"})").baseUrl, "https://host.example/x/");
}

}  // namespace
