/*
 * Puts damaged, misplaced and unwritable save files in the way of loading and saving, and checks
 * that the game goes on. A failed load leaves the record in memory untouched, logs one warning
 * naming the file and does not write to it; the next save then replaces the damaged file. The
 * other tests cover the file's permissions, the files left in the folder and text that is not
 * valid UTF-8. The log and the record last for a whole test, so loops and second steps reset them
 * first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "state/SaveDataJson.h"

using namespace pz;
using pz::test::FillSample;
using pz::test::SavedGame;
using pz::test::SavedGameText;
using pz::test::StateTest;

namespace fs = std::filesystem;

namespace {

using SaveFileFaultTest = StateTest;

// Permission bits only; the mask drops the file type that st_mode also carries. If stat fails, the
// test is marked failed and the zeroed struct gives 0.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return unsigned(st.st_mode) & 0777u;
}

TEST_F(SaveFileFaultTest, DamagedFileIsLoggedOnceAndLeavesTheRecordAsItWas) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The numbers sit just past the limits: 2147483648 is one more than a signed 32-bit value
    // holds, and 4294967296 would turn into 0 if cut to 32 bits. 25e-1 is 2.5 in another spelling.
    // The two "good members" cases show that loading is all or nothing: 9 levels, read before the
    // bad Coins, must not replace the sample's 4. The padded case is valid JSON whose filler alone
    // is as long as the cap, so size is what rejects it.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"only whitespace", " \n\t "},
        {"not JSON", "coins=5"},
        {"cut short", R"({"Coins": 5, "Players": [)"},
        {"an array", "[1, 2]"},
        {"a number", "42"},
        {"null", "null"},
        {"text for a number", R"({"Coins": "lots"})"},
        {"number for a flag", R"({"RemoveAds": 1})"},
        {"text for a flag", R"({"isMusic": "off"})"},
        {"fraction for a number", R"({"LevelsUnlocked": 2.5})"},
        {"above 32 bits", R"({"Coins": 2147483648})"},
        {"below 32 bits", R"({"Coins": -2147483649})"},
        {"beyond 64 bits", R"({"Coins": 100000000000000000000000})"},
        {"fraction in exponent form", R"({"Coins": 25e-1})"},
        {"float above 32 bits", R"({"Coins": 3e9})"},
        {"number for a text", R"({"ProfileName": 7})"},
        {"list for the digest", R"({"hashOfSaveData": []})"},
        {"number for Players", R"({"Players": 5})"},
        {"object for pizzaProps", R"({"pizzaProps": {"isLocked": false}})"},
        {"Players element not an object", R"({"Players": [{"playerName": "A"}, 5]})"},
        {"Players element with a bad member", R"({"Players": [{"playerHealth": "full"}]})"},
        {"player stat above 32 bits", R"({"Players": [{"playerRange": 4294967296}]})"},
        {"pizzaProps element with a bad member", R"({"pizzaProps": [{"isLocked": "no"}]})"},
        {"good members before a bad one", R"({"RemoveAds": false, "LevelsUnlocked": 9, "Players": [], "Coins": "x"})"},
        {"good members after a bad one", R"({"isSound": 0, "Coins": 10, "pizzaProps": [], "hashOfSaveData": "h"})"},
        {"broken UTF-8", "{\"ProfileName\": \"\xff\xfe\"}"},
        {"valid but over the size cap",
         "{\"Coins\": 5, \"pad\": \"" + std::string(Vorn_SaveLoad::kMaxFileBytes, ' ') + "\"}"},
        {"nested deeper than a save can be", "{\"x\": " + std::string(600, '[') + std::string(600, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveData& d = SaveData::Instance();
        // Values away from the defaults, so a load that reset the record would be noticed just
        // like one that half filled it.
        FillSample(d);
        // FillSample leaves the digest alone, so it gets its own marker here.
        d.hashOfSaveData = "keep";
        const std::string before = SaveDataToText(d);
        WriteFile(c.text);
        // Earlier rounds logged too; after this the count of one belongs to this load.
        w.log.entries.clear();

        EXPECT_NO_THROW(Vorn_SaveLoad::LoadProgress());

        EXPECT_EQ(SaveDataToText(d), before);
        ASSERT_EQ(w.log.entries.size(), 1u);
        EXPECT_EQ(w.log.entries[0].level, LogLevel::Warning);
        EXPECT_NE(w.log.entries[0].text.find(Vorn_SaveLoad::filePath()), std::string::npos)
            << w.log.entries[0].text;
        // The damaged file is not rewritten by the load...
        EXPECT_EQ(SavedGameText(), c.text);
        // ...and the next save replaces it with the record in memory.
        Vorn_SaveLoad::SaveProgress();
        // 1250 coins and two players are FillSample's values, so the file now holds the record and
        // nothing of the damaged text.
        Json file = SavedGame();
        EXPECT_EQ(file["Coins"], 1250);
        EXPECT_EQ(file["Players"].size(), 2u);
    }
}

TEST_F(SaveFileFaultTest, ReasonNamesTheBadMember) {
    // The empty first element is acceptable, so the message has to name index 1, the element that
    // really failed, and the member inside it.
    WriteFile(R"({"Players": [{}, {"playerDamage": true}]})");
    Vorn_SaveLoad::LoadProgress();
    ASSERT_EQ(w.log.entries.size(), 1u);
    EXPECT_NE(w.log.entries[0].text.find("Players[1]"), std::string::npos) << w.log.entries[0].text;
    EXPECT_NE(w.log.entries[0].text.find("playerDamage"), std::string::npos) << w.log.entries[0].text;
}

TEST_F(SaveFileFaultTest, FolderInPlaceOfTheFileIsLoggedAndNotTreatedAsNewGame) {
    // Something exists at the path but cannot be read as a file. Taking that for a missing file
    // would start a new game.
    fs::create_directories(Vorn_SaveLoad::filePath());
    SaveData::Instance().Coins = 33;
    EXPECT_NO_THROW(Vorn_SaveLoad::LoadProgress());
    EXPECT_EQ(SaveData::Instance().Coins, 33);
    EXPECT_FALSE(w.log.Contains("New Game Creation Successful"));
    ASSERT_EQ(Warnings(), 1);
    EXPECT_TRUE(w.log.Contains(Vorn_SaveLoad::filePath()));
}

TEST_F(SaveFileFaultTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    const std::string path = Vorn_SaveLoad::filePath();
    // A temporary file an older version left when a save died half way: not
    // ours to reuse or remove.
    std::ofstream(path + ".tmp") << "{\"Coins\": 9";
    WriteFile("{\"Coins\": 1}");
    // Coins go from the 1 on disk to 1250, which shows that the save took effect.
    FillSample(SaveData::Instance());

    Vorn_SaveLoad::SaveProgress();

    EXPECT_EQ(Json::parse(SavedGameText())["Coins"], 1250);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(w.data.path)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before the comparison. The exact
    // list also catches a stray temporary file under some other name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SavedGame.json", "SavedGame.json.tmp"}));
}

TEST_F(SaveFileFaultTest, MissingDataFolderIsCreatedOwnerOnlyWithAnOwnerOnlyFile) {
    // Neither `fresh` nor `data` exists yet, so two levels have to be created.
    const std::string folder = w.data.path + "/fresh/data";
    // Must come before the first filePath() call, which fixes the path.
    UseDataFolder(folder);
    // With no file there, loading starts a new game and saves it at once, which creates the folder
    // and the file.
    Vorn_SaveLoad::LoadProgress();
    ASSERT_TRUE(Files::Exists(Vorn_SaveLoad::filePath()));
    EXPECT_EQ(Vorn_SaveLoad::filePath(), Files::Join(folder, "SavedGame.json"));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(Vorn_SaveLoad::filePath()), 0600u);

    // A file left readable by others becomes owner-only at the next save.
    fs::permissions(Vorn_SaveLoad::filePath(), fs::perms(0644));
    Vorn_SaveLoad::SaveProgress();
    EXPECT_EQ(ModeOf(Vorn_SaveLoad::filePath()), 0600u);
}

TEST_F(SaveFileFaultTest, UnwritableFolderIsLoggedAndTheGameGoesOn) {
    // A data folder below a regular file can never be created.
    std::ofstream(w.data.path + "/blocker") << "x";
    UseDataFolder(w.data.path + "/blocker/data");
    SaveData& d = SaveData::Instance();
    FillSample(d);
    // A copy, because `d` refers to the live record and would otherwise be compared with itself.
    const SaveData before = d;

    EXPECT_NO_THROW(Vorn_SaveLoad::SaveProgress());
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(w.log.Contains(Vorn_SaveLoad::filePath()));
    EXPECT_EQ(d.Coins, before.Coins);
    EXPECT_EQ(d.Players, before.Players);

    // A first load there says it starts a new game, then logs the failed save.
    w.log.entries.clear();
    EXPECT_NO_THROW(Vorn_SaveLoad::LoadProgress());
    EXPECT_TRUE(w.log.Contains("New Game Creation Successful --> " + Vorn_SaveLoad::filePath()));
    // The missing file is no warning in itself; the one counted here comes from the save that
    // follows.
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(d.Coins, before.Coins);
}

TEST_F(SaveFileFaultTest, BrokenUtf8InANameDoesNotStopTheSave) {
    SaveData& d = SaveData::Instance();
    // The literal is split because a hex escape takes in as many hex digits as follow, and "a" is
    // one; the same goes for "ef" below.
    d.ProfileName = "Mi\xff" "a";
    d.Players = {{"Ch\xc3" "ef", 1, 1, 1, true}};
    EXPECT_NO_THROW(Vorn_SaveLoad::SaveProgress());
    Json file = SavedGame();  // valid JSON, bad bytes replaced
    // The bytes ef bf bd are U+FFFD, the replacement character. One stands for the lone ff here,
    // and one for the c3 below, which opens a two-byte sequence that the "e" after it does not
    // complete.
    EXPECT_EQ(file["ProfileName"], "Mi\xef\xbf\xbd" "a");
    EXPECT_EQ(file["Players"][0]["playerName"], "Ch\xef\xbf\xbd" "ef");
    // The digest is still written, as 64 lowercase hex digits, although the record held bad bytes.
    EXPECT_TRUE(IsLowerHex64(file["hashOfSaveData"].get<std::string>()));
    EXPECT_EQ(Warnings(), 0);
}

}  // namespace
