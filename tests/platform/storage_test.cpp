#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/data/Files.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/scene/UI.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;

TEST(SettingsStoreTest, ValuesSurviveAFlushAndANewEngine) {
    pz::test::TempDir dir;
    {
        Engine e;
        e.SetDataFolder(dir.path);
        EXPECT_FALSE(PlayerPrefs::HasKey("IsFirstTime"));
        EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime", 5), 5);
        PlayerPrefs::SetInt("IsFirstTime", 1);
        PlayerPrefs::SetInt("Unsaved", 3);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("Unsaved", 4);  // never flushed
    }
    Engine e;
    e.SetDataFolder(dir.path);
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Unsaved"), 3);
    struct stat st {};
    ASSERT_EQ(stat(Files::Join(dir.path, "settings.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(Files::Exists(Files::Join(dir.path, "settings.json.tmp")));
}

TEST(SettingsStoreTest, ABrokenFileLogsAndStartsEmpty) {
    HeadlessWorld w;
    std::string err;
    ASSERT_TRUE(Files::WriteAllTextAtomic(Files::Join(w.data.path, "settings.json"), "{not json", err));
    EXPECT_FALSE(PlayerPrefs::HasKey("IsFirstTime"));
    EXPECT_EQ(w.log.Count("settings.json"), 1);
}

TEST(SettingsStoreTest, AnUnwritableFolderLogsAndGoesOn) {
    HeadlessWorld w;
    std::string blocker = Files::Join(w.data.path, "file");
    std::string err;
    ASSERT_TRUE(Files::WriteAllTextAtomic(blocker, "x", err));
    w.engine.SetDataFolder(Files::Join(blocker, "sub"));  // a folder under a regular file
    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::Save();
    EXPECT_TRUE(w.log.Contains("could not be saved"));
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
}

TEST(RandomTest, OneSeedableSourceWithInclusiveFloatRange) {
    Engine e;
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(1.0f, 2.01f));
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(1.0f, 2.01f), first[size_t(i)]);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(1.0f, 2.01f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.01f);
        int n = Random::Range(0, 3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
    }
    EXPECT_EQ(Random::Range(4, 4), 4);
}

TEST(ImageTest, FillAmountIsKeptWithinZeroAndOne) {
    Engine e;
    Image img;
    for (auto [in, out] : std::vector<std::pair<float, float>>{{-1, 0}, {0.25f, 0.25f}, {3, 1}}) {
        img.SetFillAmount(in);
        EXPECT_FLOAT_EQ(img.fillAmount(), out);
    }
}

TEST(ColorTest, HexParsing) {
    Color c;
    EXPECT_TRUE(Color::FromHex("#ff000080", c));
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_NEAR(c.a, 0.5, 0.01);
    for (const char* bad : {"ff0000", "#ff00", "#gg0000", "", "#ff0000f"}) EXPECT_FALSE(Color::FromHex(bad, c)) << bad;
}
