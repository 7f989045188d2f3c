/*
 * Checks that the game's progress survives saving, loading and deleting as SavedGame.json, and
 * pins the exact text and digest written. The fixture tests change the one shared record
 * SaveData::Instance(), call Vorn_SaveLoad, then look at the record in memory, the bytes on disk
 * and the entries in w.log. Saving also puts the new digest into the record, so a comparison with
 * an older state needs a copy taken beforehand. The tests of SaveDataToText need no fixture and
 * use records of their own. The last test fills a file up to the loader's size limit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "support/SaveFile.h"
#include "platform/data/Sha256.h"
#include "state/SaveDataJson.h"

using namespace pz;
using pz::test::FillSample;
using pz::test::SavedGame;
using pz::test::SavedGameText;
using pz::test::StateTest;

namespace {

using SaveFileTest = StateTest;

// The digest as the save file's own rules define it: the file's text with the
// profile members and the digest put back to their defaults.
std::string DigestFromRules(Json file) {
    // The parameter is a copy, so the caller's file keeps its digest for the comparison. Assigning
    // to a key that is already there keeps its place, which matters because the hash depends on
    // the order of the members.
    file["SelectedAvatar"] = 0;
    file["ProfileName"] = "";
    file["ProfileCreated"] = false;
    file["hashOfSaveData"] = "";
    // The indent of 2 matches the layout of the saved file. A compact dump of the same values
    // would give another digest.
    return Sha256Hex(file.dump(2));
}

TEST(HashGeneratorTest, MatchesKnownSha256Vectors) {
    // These digests are written out, so the two checks do not lean on Sha256Hex, which
    // DigestFromRules relies on.
    EXPECT_EQ(Vorn_SaveLoad::HashGenerator("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Vorn_SaveLoad::HashGenerator(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Non-ASCII text is hashed as its UTF-8 bytes ("é" is c3 a9).
    EXPECT_EQ(Vorn_SaveLoad::HashGenerator("\xc3\xa9"), Sha256Hex(std::string{char(0xc3), char(0xa9)}));
}

TEST_F(SaveFileTest, FirstRunCreatesTheFileWithDefaultsAndLogsIt) {
    const std::string path = Vorn_SaveLoad::filePath();
    EXPECT_EQ(path, Files::Join(w.data.path, "SavedGame.json"));
    // Loading creates a file only when there is none, so a leftover file would send the test down
    // the reading path.
    ASSERT_FALSE(Files::Exists(path));

    Vorn_SaveLoad::LoadProgress();

    ASSERT_TRUE(Files::Exists(path));
    std::string text = SavedGameText();
    // The save puts its digest into the record as well. Splicing that value into the expected text
    // shows that memory and file hold the same one.
    std::string hash = SaveData::Instance().hashOfSaveData;
    EXPECT_TRUE(IsLowerHex64(hash)) << hash;
    const std::string expected =
        "{\n"
        "  \"RemoveAds\": false,\n"
        "  \"LevelsUnlocked\": 1,\n"
        "  \"EventsUnlocked\": 0,\n"
        "  \"SelectedAvatar\": 0,\n"
        "  \"ProfileName\": \"\",\n"
        "  \"ProfileCreated\": false,\n"
        "  \"isSound\": true,\n"
        "  \"isMusic\": true,\n"
        "  \"isVibration\": true,\n"
        "  \"isRightControls\": true,\n"
        "  \"Coins\": 0,\n"
        "  \"Players\": [],\n"
        "  \"pizzaProps\": [],\n"
        "  \"hashOfSaveData\": \"" + hash + "\"\n"
        "}";
    EXPECT_EQ(text, expected);  // starts with '{': no byte-order mark
    // With defaults the snapshot is the file itself with an empty digest.
    Json file = Json::parse(text);
    // Only the digest has to be cleared here, since on a first run the profile members already
    // hold their defaults.
    file["hashOfSaveData"] = "";
    EXPECT_EQ(hash, Sha256Hex(file.dump(2)));

    // Exactly one entry: creating the file is not logged as a load too.
    ASSERT_EQ(w.log.entries.size(), 1u);
    EXPECT_EQ(w.log.entries[0].level, LogLevel::Info);
    EXPECT_EQ(w.log.entries[0].text, "New Game Creation Successful --> " + path);
}

TEST_F(SaveFileTest, SavedFileKeepsMemberOrderAndNestedRecordOrder) {
    FillSample(SaveData::Instance());
    Vorn_SaveLoad::SaveProgress();
    Json file = SavedGame();
    std::vector<std::string> keys;
    for (auto& [k, v] : file.items()) keys.push_back(k);
    // The order is part of the format, because the digest is taken over the text: the same values
    // with two members swapped would hash differently.
    EXPECT_EQ(keys, (std::vector<std::string>{"RemoveAds", "LevelsUnlocked", "EventsUnlocked", "SelectedAvatar",
                                              "ProfileName", "ProfileCreated", "isSound", "isMusic", "isVibration",
                                              "isRightControls", "Coins", "Players", "pizzaProps",
                                              "hashOfSaveData"}));
    std::vector<std::string> playerKeys;
    for (auto& [k, v] : file["Players"][1].items()) playerKeys.push_back(k);
    EXPECT_EQ(playerKeys,
              (std::vector<std::string>{"playerName", "playerHealth", "playerDamage", "playerRange", "isLocked"}));
    EXPECT_EQ(file["Players"][1]["playerName"], "Baker");
    EXPECT_EQ(file["Players"][1]["playerDamage"], 70);
    EXPECT_EQ(file["pizzaProps"].size(), 3u);
    EXPECT_EQ(file["pizzaProps"][0]["isLocked"], false);
    // The stored digest is the one the rules give for this file.
    EXPECT_EQ(file["hashOfSaveData"], DigestFromRules(file));
}

TEST_F(SaveFileTest, DigestCoversEverythingButTheProfileAndThePreviousDigest) {
    struct Case {
        const char* change;
        std::function<void(SaveData&)> apply;
        // True for what the digest leaves out, false for what it covers.
        bool sameDigest;
    };
    // Each change must differ from the sample, or a row that expects a new digest would fail for
    // no good reason. The sample has 1250 coins and isSound off, so the rows use 1251 and turn the
    // sound on.
    const std::vector<Case> cases = {
        {"SelectedAvatar", [](SaveData& d) { d.SelectedAvatar = 9; }, true},
        {"ProfileName", [](SaveData& d) { d.ProfileName = "Leo"; }, true},
        {"ProfileCreated", [](SaveData& d) { d.ProfileCreated = false; }, true},
        {"previous digest", [](SaveData& d) { d.hashOfSaveData = "stale"; }, true},
        {"RemoveAds", [](SaveData& d) { d.RemoveAds = false; }, false},
        {"LevelsUnlocked", [](SaveData& d) { d.LevelsUnlocked = 5; }, false},
        {"EventsUnlocked", [](SaveData& d) { d.EventsUnlocked = 3; }, false},
        {"Coins", [](SaveData& d) { d.Coins = 1251; }, false},
        {"isSound", [](SaveData& d) { d.isSound = true; }, false},
        {"isMusic", [](SaveData& d) { d.isMusic = false; }, false},
        {"isVibration", [](SaveData& d) { d.isVibration = true; }, false},
        {"isRightControls", [](SaveData& d) { d.isRightControls = false; }, false},
        {"Players[1].playerName", [](SaveData& d) { d.Players[1].playerName = "Bakr"; }, false},
        {"Players[1].playerHealth", [](SaveData& d) { d.Players[1].playerHealth = 61; }, false},
        {"Players[1].playerDamage", [](SaveData& d) { d.Players[1].playerDamage = 71; }, false},
        {"Players[1].playerRange", [](SaveData& d) { d.Players[1].playerRange = 21; }, false},
        {"Players[1].isLocked", [](SaveData& d) { d.Players[1].isLocked = false; }, false},
        {"Players grows", [](SaveData& d) { d.Players.push_back({}); }, false},
        {"pizzaProps[2].isLocked", [](SaveData& d) { d.pizzaProps[2].isLocked = false; }, false},
        {"pizzaProps grows", [](SaveData& d) { d.pizzaProps.push_back({}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        SaveData& d = SaveData::Instance();
        // Filled again for each case, so that a change is applied to the sample's values and not
        // on top of the previous case's.
        FillSample(d);
        Vorn_SaveLoad::SaveProgress();
        // This has to be a copy. The second save overwrites the member, and a reference would end
        // up compared with itself.
        const std::string before = d.hashOfSaveData;
        c.apply(d);
        Vorn_SaveLoad::SaveProgress();
        EXPECT_EQ(d.hashOfSaveData == before, c.sameDigest);
        Json file = SavedGame();
        EXPECT_EQ(file["hashOfSaveData"], d.hashOfSaveData);
        // A digest that merely changed is not enough: it must be the one the rules give for the
        // text just written.
        EXPECT_EQ(d.hashOfSaveData, DigestFromRules(file));
    }
}

TEST_F(SaveFileTest, SavingTwiceWithoutChangesWritesTheSameFile) {
    FillSample(SaveData::Instance());
    Vorn_SaveLoad::SaveProgress();
    const std::string first = SavedGameText();
    // This save starts with the first one's digest in the record. If that were hashed too, the two
    // files would differ.
    Vorn_SaveLoad::SaveProgress();
    EXPECT_EQ(SavedGameText(), first);
    EXPECT_TRUE(IsLowerHex64(SaveData::Instance().hashOfSaveData));
}

TEST_F(SaveFileTest, DigestSnapshotIsTheRecordWithProfileAndDigestAtDefaults) {
    // The snapshot of a record serialises exactly like the record with its
    // profile members and digest at their defaults, and leaves the record alone.
    SaveData& d = SaveData::Instance();
    FillSample(d);
    d.hashOfSaveData = "old";
    // This copy shows further down whether making the snapshot altered d, while own gets the
    // left-out members reset by hand.
    const SaveData before = d;
    SaveData own = d;
    own.SelectedAvatar = 0;
    own.ProfileName.clear();
    own.ProfileCreated = false;
    own.hashOfSaveData.clear();
    EXPECT_EQ(SaveDataToText(d, SaveTextForm::Digest), SaveDataToText(own));
    EXPECT_EQ(SaveDataToText(d), SaveDataToText(before));
    // A written-out digest catches a change of the text form that both sides of the first
    // comparison would share. It also depends on the values in FillSample, so editing the sample
    // calls for a new constant here.
    EXPECT_EQ(Vorn_SaveLoad::HashGenerator(SaveDataToText(d, SaveTextForm::Digest)),
              "29048074a09566467878cf9b5cb03a37d6ad5c40ba05ee36278fe8bf22681b7c");
}

TEST_F(SaveFileTest, LoadReadsPresentMembersAndKeepsMissingOnes) {
    SaveData& d = SaveData::Instance();
    d.pizzaProps = {{false}, {true}};
    // Equal values alone could not tell a list left alone from one rebuilt with the same contents;
    // the address of its first record can.
    const PizzaProps* firstPizza = &d.pizzaProps[0];
    // The 40 must give way to the file's 300, while the name, which the file lacks, must stay.
    d.Coins = 40;
    d.ProfileName = "Mia";
    WriteFile(R"({
        "Coins": 300,
        "Players": [
            {"playerName": "Chef", "playerHealth": 80, "playerDamage": 40, "playerRange": 30, "isLocked": false},
            {"playerName": "Baker", "playerHealth": 60},
            {}
        ]
    })");

    Vorn_SaveLoad::LoadProgress();

    EXPECT_EQ(d.Coins, 300);
    ASSERT_EQ(d.Players.size(), 3u);
    EXPECT_EQ(d.Players[0], (PlayerProps{"Chef", 80, 40, 30, false}));
    // Each element is a fresh record: members it lacks take the defaults.
    EXPECT_EQ(d.Players[1], (PlayerProps{"Baker", 60, 0, 0, true}));
    EXPECT_EQ(d.Players[2], PlayerProps{});
    // No pizzaProps key: the list in memory stays.
    EXPECT_EQ(d.pizzaProps, (std::vector<PizzaProps>{{false}, {true}}));
    EXPECT_EQ(&d.pizzaProps[0], firstPizza);  // the same records, not copies
    EXPECT_EQ(d.ProfileName, "Mia");
    EXPECT_EQ(d.LevelsUnlocked, 1);
    EXPECT_TRUE(w.log.Contains("Game Load Successful --> " + Vorn_SaveLoad::filePath()));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SaveFileTest, LoadAcceptsTolerableFiles) {
    struct Case {
        const char* what;
        std::string text;
        std::function<void(const SaveData&)> check;
    };
    // The two coin counts are the ends of the 32-bit range. A number written with a fraction or an
    // exponent is taken when its value is whole, so 1e3 gives 1000 and -0.0 gives 0.
    const std::vector<Case> cases = {
        {"largest coin count", R"({"Coins": 2147483647})", [](const SaveData& d) { EXPECT_EQ(d.Coins, 2147483647); }},
        {"smallest coin count", R"({"Coins": -2147483648})",
         [](const SaveData& d) { EXPECT_EQ(d.Coins, -2147483647 - 1); }},
        {"keys in another order, odd spacing", "{\"Coins\":7,\t\"RemoveAds\" : true\r\n}",
         [](const SaveData& d) {
             EXPECT_EQ(d.Coins, 7);
             EXPECT_TRUE(d.RemoveAds);
         }},
        {"unknown keys", R"({"instance": 5, "Extra": {"a": [1]}, "Players": [{"playerName": "A", "hat": 1}]})",
         [](const SaveData& d) {
             // Two players were in memory before the load, so a size of 1 shows that a list in the
             // file replaces the old one and is not appended to it.
             ASSERT_EQ(d.Players.size(), 1u);
             EXPECT_EQ(d.Players[0].playerName, "A");
         }},
        {"a none text", R"({"ProfileName": null, "Players": [{"playerName": null}]})",
         [](const SaveData& d) {
             EXPECT_EQ(d.ProfileName, "");
             ASSERT_EQ(d.Players.size(), 1u);
             EXPECT_EQ(d.Players[0].playerName, "");
         }},
        {"a byte-order mark", "\xEF\xBB\xBF{\"Coins\": 12}", [](const SaveData& d) { EXPECT_EQ(d.Coins, 12); }},
        {"empty lists", R"({"Players": [], "pizzaProps": []})",
         [](const SaveData& d) {
             EXPECT_TRUE(d.Players.empty());
             EXPECT_TRUE(d.pizzaProps.empty());
         }},
        {"whole numbers written as floats", R"({"Coins": 1e3, "LevelsUnlocked": 3.0, "EventsUnlocked": -0.0})",
         [](const SaveData& d) {
             EXPECT_EQ(d.Coins, 1000);
             EXPECT_EQ(d.LevelsUnlocked, 3);
             EXPECT_EQ(d.EventsUnlocked, 0);
         }},
        {"an empty object", "{}", [](const SaveData& d) { EXPECT_EQ(d.Coins, 5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The 5 coins show whether a load touched the member: the empty object must leave them at
        // 5. Only coins and players are reset, so other members carry over between cases, such as
        // RemoveAds, which stays true once the third case has set it.
        SaveData::Instance().Coins = 5;
        SaveData::Instance().Players = {{"Old", 1, 1, 1, true}, {"Older", 2, 2, 2, true}};
        // Cleared so that the count of 1 below belongs to this case's load alone.
        w.log.entries.clear();
        WriteFile(c.text);
        Vorn_SaveLoad::LoadProgress();
        c.check(SaveData::Instance());
        EXPECT_EQ(Warnings(), 0);
        EXPECT_EQ(w.log.Count("Game Load Successful --> " + Vorn_SaveLoad::filePath()), 1);
    }
}

TEST_F(SaveFileTest, LoadNeverChecksTheDigest) {
    WriteFile(R"({"Coins": 500, "hashOfSaveData": "not-a-digest"})");
    Vorn_SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance().Coins, 500);
    // The stored text lands in memory as it is, with no computed digest put in its place. The next
    // save replaces it.
    EXPECT_EQ(SaveData::Instance().hashOfSaveData, "not-a-digest");
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SaveFileTest, DeleteThenLoadWritesTheInMemoryStateBack) {
    SaveData& d = SaveData::Instance();
    FillSample(d);
    Vorn_SaveLoad::SaveProgress();
    const std::string saved = SavedGameText();
    d.Coins = 2000;  // changed after the last save, kept in memory only
    Vorn_SaveLoad::DeleteProgress();
    EXPECT_FALSE(Files::Exists(Vorn_SaveLoad::filePath()));
    EXPECT_EQ(d.Coins, 2000);  // delete leaves the instance alone

    w.log.entries.clear();
    Vorn_SaveLoad::LoadProgress();

    EXPECT_TRUE(w.log.Contains("New Game Creation Successful --> " + Vorn_SaveLoad::filePath()));
    Json file = SavedGame();
    // By now d holds the digest of the file just written, so the whole record can be compared,
    // digest included.
    EXPECT_EQ(file, Json::parse(SaveDataToText(d)));
    EXPECT_EQ(file["Coins"], 2000);
    // The deleted file had 1250 coins, so equal text would mean that the old state had come back.
    EXPECT_NE(SavedGameText(), saved);
    // And it reads back to the same record.
    SaveData before = d;
    // The file exists now, so this load reads where the one above wrote.
    Vorn_SaveLoad::LoadProgress();
    EXPECT_EQ(SaveDataToText(SaveData::Instance()), SaveDataToText(before));
}

TEST_F(SaveFileTest, DeleteWithoutAFileDoesNothing) {
    Vorn_SaveLoad::DeleteProgress();
    EXPECT_FALSE(Files::Exists(Vorn_SaveLoad::filePath()));
    EXPECT_TRUE(w.log.entries.empty());
}

TEST_F(SaveFileTest, NoneTextsAreWrittenAsEmptyAndReadBackEmpty) {
    SaveData& d = SaveData::Instance();
    d.Players = {PlayerProps{}};
    Vorn_SaveLoad::SaveProgress();
    Json file = SavedGame();
    // The type is asserted on its own, so that a null in the file fails here as a wrong type.
    ASSERT_TRUE(file["ProfileName"].is_string());
    EXPECT_EQ(file["ProfileName"], "");
    ASSERT_TRUE(file["Players"][0]["playerName"].is_string());
    EXPECT_EQ(file["Players"][0]["playerName"], "");

    // Without these changes the empty texts after the load could simply be left over from before
    // it.
    d.ProfileName = "changed";
    d.Players[0].playerName = "changed";
    Vorn_SaveLoad::LoadProgress();
    EXPECT_EQ(d.ProfileName, "");
    EXPECT_EQ(d.Players[0].playerName, "");
}

TEST_F(SaveFileTest, TextsWithQuotesAndUnicodeRoundTrip) {
    SaveData& d = SaveData::Instance();
    // The name has a quote, a backslash and a newline, which JSON must escape, next to a two-byte
    // UTF-8 letter. The player's name below is made of two three-byte characters.
    d.ProfileName = "Zo\xc3\xab \"the\" chef\\\n";
    d.Players = {{"\xe6\x97\xa5\xe6\x9c\xac", 1, 2, 3, false}};
    Vorn_SaveLoad::SaveProgress();
    SaveData expected = d;
    Vorn_SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance().ProfileName, expected.ProfileName);
    EXPECT_EQ(SaveData::Instance().Players, expected.Players);
}

TEST_F(SaveFileTest, FilePathIsFixedAtFirstUse) {
    const std::string first = Vorn_SaveLoad::filePath();
    // The first call settled the path, so a later change of the data folder moves neither the path
    // nor the save. A folder has to be set before anything asks for the path.
    w.engine.SetDataFolder(w.data.path + "/elsewhere");
    EXPECT_EQ(Vorn_SaveLoad::filePath(), first);
    Vorn_SaveLoad::SaveProgress();
    EXPECT_TRUE(Files::Exists(first));
}

}  // namespace

namespace {

// Holds two ways to the same text against each other, SaveDataToText and the library's dump of
// SaveDataToJson, on records where they could part: empty lists, numbers at the limits, escapes
// and broken UTF-8.
TEST(SaveDataTextTest, WriterMatchesTheJsonLibraryPrettyForm) {
    std::vector<std::pair<const char*, SaveData>> cases;
    cases.emplace_back("defaults", SaveData());
    SaveData filled;
    pz::test::FillSample(filled);
    filled.hashOfSaveData = std::string(64, 'a');
    cases.emplace_back("filled", filled);
    SaveData extremes;
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the plain negative
    // literal would have a wider type.
    extremes.Coins = -2147483647 - 1;
    extremes.LevelsUnlocked = 2147483647;
    extremes.EventsUnlocked = -5;
    extremes.pizzaProps = {{true}};
    cases.emplace_back("extremes, one pizza, no players", extremes);
    SaveData texts;
    // Covers control characters that have a short escape, such as the tab, and ones that need the
    // long form, such as 0x01. JSON does not require 0x7f to be escaped.
    texts.ProfileName = "tab\tnl\ncr\rquote\"back\\slash\x01\x1f\x7f";
    // Characters of two, three and four bytes, then bytes that are not valid UTF-8: 0xff never
    // occurs in it, and 0xc3 opens a two-byte character that is cut off.
    texts.Players = {{"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8d\x95", 0, 0, 0, true}, {"bad\xff\xc3", 0, 0, 0, true},
                     {"/slash <b>", 0, 0, 0, false}};
    // The length is given because a plain C string would end at the nul, leaving three characters
    // instead of six.
    texts.hashOfSaveData = std::string("nul\0in", 6);
    cases.emplace_back("texts to escape", texts);

    for (const auto& [what, d] : cases) {
        SCOPED_TRACE(what);
        // The false keeps non-ASCII characters as UTF-8 instead of escaping them. The replace
        // handler puts U+FFFD where bytes are broken; the library's default would throw on the
        // last record.
        EXPECT_EQ(SaveDataToText(d), SaveDataToJson(d).dump(2, ' ', false, Json::error_handler_t::replace));
    }
}

// The file's exact bytes, written out once, so a change to the member tables
// that still agrees with itself cannot slip through.
TEST(SaveDataTextTest, TheFileIsByteForByteTheKnownForm) {
    SaveData d;
    pz::test::FillSample(d);
    // Adds an escape, a non-ASCII letter, a negative number and the largest 32-bit int. In the raw
    // literal below, a backslash and the character after it are two characters, just as in the
    // file.
    d.Players.push_back({"tab\t\xc3\xa9\"", -1, 2147483647, 0, true});
    // Written as given: turning a record into text does not compute the digest, only saving does.
    d.hashOfSaveData = "abc";
    EXPECT_EQ(SaveDataToText(d), R"json({
  "RemoveAds": true,
  "LevelsUnlocked": 4,
  "EventsUnlocked": 2,
  "SelectedAvatar": 3,
  "ProfileName": "Mia",
  "ProfileCreated": true,
  "isSound": false,
  "isMusic": true,
  "isVibration": false,
  "isRightControls": true,
  "Coins": 1250,
  "Players": [
    {
      "playerName": "Chef",
      "playerHealth": 80,
      "playerDamage": 40,
      "playerRange": 30,
      "isLocked": false
    },
    {
      "playerName": "Baker",
      "playerHealth": 60,
      "playerDamage": 70,
      "playerRange": 20,
      "isLocked": true
    },
    {
      "playerName": "tab\té\"",
      "playerHealth": -1,
      "playerDamage": 2147483647,
      "playerRange": 0,
      "isLocked": true
    }
  ],
  "pizzaProps": [
    {
      "isLocked": false
    },
    {
      "isLocked": true
    },
    {
      "isLocked": true
    }
  ],
  "hashOfSaveData": "abc"
})json");
    // An empty list is closed on its own line as [], with no break inside.
    EXPECT_EQ(SaveDataToText(SaveData()), R"json({
  "RemoveAds": false,
  "LevelsUnlocked": 1,
  "EventsUnlocked": 0,
  "SelectedAvatar": 0,
  "ProfileName": "",
  "ProfileCreated": false,
  "isSound": true,
  "isMusic": true,
  "isVibration": true,
  "isRightControls": true,
  "Coins": 0,
  "Players": [],
  "pizzaProps": [],
  "hashOfSaveData": ""
})json");
}

}  // namespace

namespace {

// The largest files the loader takes, written compact as a player's editor or
// an older build might: one with many whole records, and one whose records
// leave every member out (the most a load can grow when written back).
std::string CompactFileOfPlayers(const std::string& player, size_t maxBytes) {
    SaveData d;
    d.Coins = 777;
    d.pizzaProps = {{false}};
    // As long as a real digest, so putting a computed one in its place does not change the size of
    // the file.
    d.hashOfSaveData.assign(64, 'a');
    std::string whole = SaveDataToText(d, SaveTextForm::Compact), mark = "\"Players\":[";
    // The record has no players yet, so the cut falls between the brackets of the empty list: head
    // ends with the opening one and tail begins with the closing one.
    size_t at = whole.find(mark) + mark.size();
    std::string head = whole.substr(0, at), tail = whole.substr(at);
    std::string text = head;
    // With n players there are n - 1 commas, so they take n * (size + 1) - 1 bytes. For "{}" and
    // 10 bytes of room this gives 11 / 3 = 3 players, which take 8 bytes; a fourth would need 11.
    size_t count = (maxBytes - head.size() - tail.size() + 1) / (player.size() + 1);
    for (size_t i = 0; i < count; ++i) text += (i ? "," : "") + player;
    return text + tail;
}

}  // namespace

// A record the loader took is always written back in a form it takes again:
// indented while that fits, compact past it, the lists' surplus left out when
// even that would not fit.
TEST_F(SaveFileTest, TheLargestFilesThatLoadAreWrittenBackInAFormThatLoadsAgain) {
    const size_t cap = Vorn_SaveLoad::kMaxFileBytes;
    struct Case { const char* what; std::string player; bool allKept; };
    const Case cases[] = {
        {"whole records", R"({"playerName":"Chef","playerHealth":80,"playerDamage":40,"playerRange":30,"isLocked":false})", true},
        {"empty records", "{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.NewProcess();
        std::string file = CompactFileOfPlayers(c.player, cap);
        ASSERT_LE(file.size(), cap);
        // One more player and its comma would go past the cap, so the file is as full as whole
        // records can make it.
        ASSERT_GT(file.size(), cap - c.player.size() - 1);
        WriteFile(file);
        w.log.entries.clear();
        Vorn_SaveLoad::LoadProgress();
        // Taken after the load, since a load may keep fewer players than the file lists.
        size_t players = SaveData::Instance().Players.size();
        // An empty record takes 3 bytes with its comma but at least 84 once its members are
        // written out, even in compact form. The list is therefore cut on loading, with one
        // warning, while whole records all stay.
        EXPECT_EQ(Warnings(), c.allKept ? 0 : 1);
        EXPECT_EQ(SaveData::Instance().Coins, 777);

        Vorn_SaveLoad::SaveProgress();
        std::string written = test::SavedGameText();
        EXPECT_LE(written.size(), cap);
        EXPECT_TRUE(Json::accept(written));

        w.NewProcess();
        w.log.entries.clear();
        Vorn_SaveLoad::LoadProgress();
        // The surplus went with the first load, so the file written back has nothing left to cut
        // and the player count must hold.
        EXPECT_EQ(Warnings(), 0);
        EXPECT_EQ(SaveData::Instance().Coins, 777);
        EXPECT_EQ(SaveData::Instance().Players.size(), players);
        // A whole record takes 92 bytes with its comma, so this bound stands for more than
        // 1,012,000 bytes of players. The other bound makes sure that the cut leaves a long list
        // and not a nearly empty one.
        if (c.allKept) EXPECT_GT(players, 11000u);
        else EXPECT_GT(players, 1000u);
    }
}
