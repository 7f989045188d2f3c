/*
 * Checks the grants, which change the one process-wide save record and write it out, and the
 * texture swap, which changes materials in a scene and writes nothing. Each saved text is caught
 * by an observer, so the tests can count saves and look at the record as it stood at each of them,
 * not just at the end. A last small test covers how a coin count is shown as text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Rendering.h"
#include "state/CoinText.h"
#include "state/Helper.h"
#include "state/SaveDataJson.h"

using namespace pz;
using pz::test::SavedGame;
using pz::test::SavedGameText;
using pz::test::StateTest;

namespace {

// Collects a parsed copy of each save. The observer captures this fixture and is not removed at
// the end of a test; the next HeadlessWorld drops it, which
// ANewWorldFindsEveryProcessWideObjectFresh checks.
struct HelperTest : StateTest {
    std::vector<Json> saves;  // every file written, in order
    void SetUp() override {
        StateTest::SetUp();
        Vorn_SaveLoad::SetSaveObserver([this](const std::string& text) { saves.push_back(Json::parse(text)); });
    }
};

// True for an empty list as well, so a test must put locked players in first for the answer to
// mean anything.
bool AllUnlocked(const Json& players) {
    for (const auto& p : players)
        if (p["isLocked"] != false) return false;
    return true;
}

TEST_F(HelperTest, GrantsChangeTheRecordAndSaveOnce) {
    struct Case {
        const char* grant;
        std::function<void()> run;
        std::function<void(const SaveData&)> check;
    };
    // Each case starts from 7 levels, so 12 and 3 show that the given count is set as it is, even
    // when that takes levels away.
    const std::vector<Case> cases = {
        {"RemoveAds", [] { Helper::RemoveAds(); }, [](const SaveData& d) { EXPECT_TRUE(d.RemoveAds); }},
        {"UnlockAllLevels raises", [] { Helper::UnlockAllLevels(12); },
         [](const SaveData& d) { EXPECT_EQ(d.LevelsUnlocked, 12); }},
        {"UnlockAllLevels lowers", [] { Helper::UnlockAllLevels(3); },
         [](const SaveData& d) { EXPECT_EQ(d.LevelsUnlocked, 3); }},
        {"UnlockAllPlayers", [] { Helper::UnlockAllPlayers(); },
         [](const SaveData& d) {
             ASSERT_EQ(d.Players.size(), 3u);
             for (const auto& p : d.Players) EXPECT_FALSE(p.isLocked);
             EXPECT_EQ(d.Players[1].playerName, "B");  // only the lock flag changes
             EXPECT_EQ(d.Players[1].playerHealth, 50);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grant);
        // The record is shared by the cases, so the fields they depend on are set again each
        // round. RemoveAds is not, so its case has to stay first to start from false.
        SaveData& d = SaveData::Instance();
        d.LevelsUnlocked = 7;
        d.Players = {{"A", 10, 10, 10, true}, {"B", 50, 20, 5, true}, {"C", 1, 1, 1, false}};
        saves.clear();
        c.run();
        c.check(d);
        ASSERT_EQ(saves.size(), 1u);
        // The caught text must match the file on disk, and then the record in memory: nothing may
        // change after the save.
        EXPECT_EQ(saves[0], SavedGame());
        EXPECT_EQ(saves[0], Json::parse(pz::SaveDataToText(d)));
    }
}

// There is nothing to unlock, yet the grant still writes the file once.
TEST_F(HelperTest, UnlockAllPlayersOnAnEmptyListStillSaves) {
    Helper::UnlockAllPlayers();
    EXPECT_TRUE(SaveData::Instance().Players.empty());
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0]["Players"].empty());
}

TEST_F(HelperTest, UnlockEverythingSavesThreeTimesInOrder) {
    SaveData& d = SaveData::Instance();
    // Two levels and two locked players differ from the final state, so each of the three saves
    // can be told from the next.
    d.LevelsUnlocked = 2;
    d.Players = {{"A", 1, 1, 1, true}, {"B", 2, 2, 2, true}};

    Helper::UnlockEverything();

    EXPECT_TRUE(d.RemoveAds);
    EXPECT_EQ(d.LevelsUnlocked, 25);
    for (const auto& p : d.Players) EXPECT_FALSE(p.isLocked);
    ASSERT_EQ(saves.size(), 3u);
    // Ads first...
    EXPECT_EQ(saves[0]["RemoveAds"], true);
    EXPECT_FALSE(AllUnlocked(saves[0]["Players"]));
    EXPECT_EQ(saves[0]["LevelsUnlocked"], 2);
    // ...then the players...
    EXPECT_TRUE(AllUnlocked(saves[1]["Players"]));
    EXPECT_EQ(saves[1]["LevelsUnlocked"], 2);
    // ...then 25 levels.
    EXPECT_EQ(saves[2]["LevelsUnlocked"], 25);
    EXPECT_EQ(saves[2], SavedGame());
}

// A model: materials by name, on a skinned or a rigid renderer.
template <class R>
R* AddRenderer(GameObject* go, std::vector<std::string> names) {
    // Each material starts with the same old main texture, so a repaint shows up as a changed
    // value.
    auto* r = go->AddComponent<R>();
    for (auto& n : names) r->materials.push_back({n, {{"_MainTex", Texture("art/old")}}});
    return r;
}

// Uses at(), so a missing material or property fails the test instead of passing as an empty
// texture.
Texture MainTex(const MeshRenderer* r, size_t i) { return r->materials.at(i).textures.at("_MainTex"); }

TEST_F(HelperTest, SetTexturesPaintsBodyMaterialsOfActiveRenderersOnly) {
    w.EmptyScene();
    auto* model = GameObject::Create("Model");
    // The third name has more text after the matching part, so a test for the end of the name
    // would not be enough.
    auto* skinned = AddRenderer<SkinnedMeshRenderer>(model, {"Hero_Body", "Hero_body", "Cape_Body_02"});
    auto* hat = GameObject::Create("Hat", model);
    auto* rigid = AddRenderer<MeshRenderer>(hat, {"Hat_Body", "Hat_Band"});
    auto* disabled = AddRenderer<MeshRenderer>(GameObject::Create("Shoe", model), {"Shoe_Body"});
    disabled->SetEnabled(false);  // not drawn, but its object is active
    auto* hidden = GameObject::Create("Hidden", model);
    auto* hiddenSkin = AddRenderer<SkinnedMeshRenderer>(hidden, {"Spare_Body"});
    // Inner is never switched off itself; it is left out because its parent is, so the state of
    // the whole chain counts.
    auto* underHidden = AddRenderer<MeshRenderer>(GameObject::Create("Inner", hidden), {"Inner_Body"});
    hidden->SetActive(false);
    auto* other = AddRenderer<SkinnedMeshRenderer>(GameObject::Create("Other"), {"Other_Body"});

    // Only the root is passed in; the hat and the shoe are reached as its children, while Other
    // stands outside the tree.
    Helper::SetTextures(model, Texture("art/skin_2"));

    const Texture now("art/skin_2"), old("art/old");
    EXPECT_EQ(MainTex(skinned, 0), now);
    EXPECT_EQ(MainTex(skinned, 1), old);  // case differs: no match
    EXPECT_EQ(MainTex(skinned, 2), now);
    EXPECT_EQ(MainTex(rigid, 0), now);
    EXPECT_EQ(MainTex(rigid, 1), old);
    EXPECT_EQ(MainTex(disabled, 0), now);
    EXPECT_EQ(MainTex(hiddenSkin, 0), old);
    EXPECT_EQ(MainTex(underHidden, 0), old);
    EXPECT_EQ(MainTex(other, 0), old);  // not part of the model
    EXPECT_TRUE(saves.empty());         // a texture swap is not saved
}

TEST_F(HelperTest, SetTexturesAddsTheTexturePropertyWhenMissingAndSkipsNothingElse) {
    w.EmptyScene();
    auto* model = GameObject::Create("Model");
    auto* r = model->AddComponent<SkinnedMeshRenderer>();
    // The first material matches by name but has no _MainTex, so the swap must add one beside the
    // bump map. Eyes does not match and must not gain a property.
    r->materials = {{"Body_Body", {{"_BumpMap", Texture("art/bump")}}}, {"Eyes", {}}};

    Helper::SetTextures(model, Texture("art/skin_1"));

    EXPECT_EQ(r->materials[0].textures.at("_MainTex"), Texture("art/skin_1"));
    EXPECT_EQ(r->materials[0].textures.at("_BumpMap"), Texture("art/bump"));
    EXPECT_TRUE(r->materials[1].textures.empty());
}

// Covers a null model, a model without renderers and a model that is itself inactive; the last
// keeps its old texture although its material name matches.
TEST_F(HelperTest, SetTexturesOnNothingOrAnInactiveModelChangesNothing) {
    w.EmptyScene();
    EXPECT_NO_THROW(Helper::SetTextures(nullptr, Texture("art/skin_1")));
    auto* bare = GameObject::Create("Bare");
    EXPECT_NO_THROW(Helper::SetTextures(bare, Texture("art/skin_1")));
    auto* model = GameObject::Create("Model");
    auto* r = AddRenderer<SkinnedMeshRenderer>(model, {"Hero_Body"});
    model->SetActive(false);
    Helper::SetTextures(model, Texture("art/skin_1"));
    EXPECT_EQ(MainTex(r, 0), Texture("art/old"));
}

}  // namespace

TEST(CoinText, NeverNegative) {
    // Zero and below give three zeros, but a positive count is not padded: 1 stays "1", not "001".
    struct Case { int coins; const char* text; };
    for (Case c : {Case{-5, "000"}, Case{0, "000"}, Case{1, "1"}, Case{1250, "1250"}})
        EXPECT_EQ(CoinText(c.coins), c.text) << c.coins;
}
