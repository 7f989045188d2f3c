/*
 * Checks that settings outlive the engine that saved them and that file errors are logged without
 * stopping the game, then covers seeded random draws, the image fill range and colour parsing.
 * PlayerPrefs and Random are called statically, so a test first creates an Engine, directly or
 * inside a HeadlessWorld, and keeps it alive while it uses them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <random>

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
    // The first engine is gone by now, so these values can only come from the file. "Unsaved"
    // reads 3 and not 4: ending an engine does not flush, only Save had written.
    Engine e;
    e.SetDataFolder(dir.path);
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstTime"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Unsaved"), 3);
    struct stat st {};
    ASSERT_EQ(stat(Files::Join(dir.path, "settings.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The temporary file must not stay behind once the save has put the real one in place.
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
    // No folder can be made below a regular file, whatever rights the user has, so the save fails
    // even for root, where a read-only folder would not stop it.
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
        // Unlike the float range, the whole-number range leaves out its upper end: Range(0, 3)
        // gives 0, 1 or 2.
        int n = Random::Range(0, 3);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 3);
    }
    // An empty range gives its lower end instead of failing.
    EXPECT_EQ(Random::Range(4, 4), 4);
}

// Whole numbers come from the engine's raw output by the game's own rule, so
// every build (libstdc++ natively, libc++ in the web build) draws these very
// numbers from one seed: recordings and saved results stay valid across them.
TEST(RandomTest, WholeNumbersAreTheSameInEveryBuild) {
    Engine e;
    Random::InitState(42);
    std::vector<int> small;
    for (int i = 0; i < 8; ++i) small.push_back(Random::Range(0, 7));
    EXPECT_EQ(small, (std::vector<int>{2, 5, 6, 1, 5, 5, 4, 4}));
    Random::InitState(7);
    std::vector<int> wide;
    for (int i = 0; i < 4; ++i) wide.push_back(Random::Range(-1000, 1000000));
    EXPECT_EQ(wide, (std::vector<int>{75384, 226566, 779698, 318291}));
    Random::InitState(1);
    // The width of this range, 4294967295, does not fit an int, so it has to be worked out
    // unsigned. The result stays below the highest int because the upper end is left out.
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) < 0x7fffffff, true);
#ifdef __GLIBCXX__
    // The same draws as libstdc++'s own distribution, over many ranges.
    for (int hi : {1, 2, 3, 10, 1000, 65537, 1 << 30}) {
        Random::InitState(uint32_t(hi));
        std::mt19937 g{uint32_t(hi)};
        // The standard distribution includes its upper end and Range does not, hence hi - 1. Both
        // sides start from the same seed and must use up the same raw numbers per draw, or all
        // later draws would drift apart.
        std::uniform_int_distribution<int> d(-5, hi - 1);
        for (int i = 0; i < 200; ++i) ASSERT_EQ(Random::Range(-5, hi), d(g)) << "range up to " << hi;
    }
#endif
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
    // 0x80 is 128 of 255, about 0.502, so alpha is compared with a tolerance.
    EXPECT_NEAR(c.a, 0.5, 0.01);
    for (const char* bad : {"ff0000", "#ff00", "#gg0000", "", "#ff0000f"}) EXPECT_FALSE(Color::FromHex(bad, c)) << bad;
}
