/*
 * Buys from the shop in a headless world and follows each purchase from the menu button, through
 * the grown-up gate and the test store's sheet, to the save file. The fixture puts the store's
 * record in its own temporary folder and installs a gate that parks the store's continuation until
 * a test runs it. A purchase is then checked in SaveData, in the JSON on disk and in the text on
 * screen. Further tests reopen the record from a second world, feed the store unusable records and
 * check where the record is placed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backends/sandbox_ads/SandboxAds.h"
#include "backends/sandbox_ads/SandboxStore.h"
#include "frame/BgSoundController.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/core/Scene.h"
#include "platform/services/Store.h"
#include "platform/services/System.h"
#include "platform/scene/UI.h"
#include "ads/StorePurchases.h"
#include "scenes/GameScenes.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

using namespace pz;
using pz::test::HeadlessWorld;
using pz::test::TempDir;

namespace {

// The frame menu's shop with the test store behind it. The grown-up gate is
// stood in for by one that remembers what it was asked and lets it through
// when the test says so, so the order (gate, then the store's sheet) shows.
struct StoreScenesTest : ::testing::Test {
    HeadlessWorld w;
    TempDir account;  // the store's record outlives the game's data folder
    std::string asked;
    std::function<void()> letThrough;

    void SetUp() override {
        RegisterGameScenes(w.engine);
        InstallSandboxStore(w.engine, account.path + "/purchases.json");
        Application::SetUrlGate([this](const std::string& what, std::function<void()> open) {
            asked = what;
            // Kept, not called, so a test can look at the scene while the purchase is still
            // waiting.
            letThrough = std::move(open);
        });
    }
    void TearDown() override {
        // The gate's lambda holds this fixture's address and is set through a static call, so it
        // has to be cleared before the fixture goes away.
        Application::SetUrlGate(nullptr);
        UninstallSandboxStore();
    }
    void OpenShop() {
        SaveData::Instance().Players.resize(4);  // the shop opens once a chef was chosen
        w.Load("MyMainMenu");
        w.Step();
        w.Click("Canvas/Menu/ShopButton");
        w.Step();
    }
    // Reads the file back instead of asking SaveData, so a grant that was never written shows up.
    Json Saved() {
        std::string text, error;
        EXPECT_TRUE(Files::ReadAllText(Vorn_SaveLoad::filePath(), text, error)) << error;
        return Json::parse(text);
    }
    // Leaves the sheet open: the caller still has to press BuyButton or CancelButton. A failed
    // ASSERT leaves only this helper, and the calling test carries on.
    void Buy(const std::string& card) {
        w.Click("Canvas/StorePanel/Panel/" + card);
        ASSERT_TRUE(letThrough) << "a grown-up is asked first";
        EXPECT_EQ(w.engine.activeScene()->Find("TestStore"), nullptr) << "no sheet before the gate";
        // A moved-from std::function may still hold something, so it is also set to null.
        // Otherwise a second Buy could pass its gate check on the first purchase's continuation.
        auto open = std::move(letThrough);
        letThrough = nullptr;
        open();
        w.Step();
    }
};

TEST_F(StoreScenesTest, AnItemBoughtThroughTheGateAndTheTestSheetIsGrantedAndSavedAndTheCountersFollow) {
    // A balance above zero tells adding from replacing: 700 + 1000 must give 1700, not 1000.
    SaveData::Instance().Coins = 700;
    GameManager::Instance().Initialized = true;
    OpenShop();
    EXPECT_EQ(w.Find("Canvas/StorePanel/Panel/Item0/Price")->GetComponent<Text>()->text, "$0.99");
    Buy("Item0");
    EXPECT_EQ(asked, "Buy: 1000 coins");
    auto* sheet = InstalledSandboxStore();
    ASSERT_TRUE(sheet->SheetShowing());
    EXPECT_EQ(w.Find("TestStore/Sheet/Panel/Title")->GetComponent<Text>()->text, "Test purchase");
    EXPECT_EQ(w.Find("TestStore/Sheet/Panel/Note")->GetComponent<Text>()->text,
              "This is a test store. No money is taken.");
    EXPECT_EQ(w.Find("TestStore/Sheet/Panel/Product")->GetComponent<Text>()->text, "1000 coins");
    w.Click("TestStore/Sheet/Panel/BuyButton");
    w.Step();
    EXPECT_FALSE(sheet->SheetShowing());
    EXPECT_EQ(SaveData::Instance().Coins, 1700);
    EXPECT_EQ(Saved()["Coins"], 1700) << "saved at once";
    EXPECT_EQ(w.Find("Canvas/StorePanel/Panel/Coins")->GetComponent<Text>()->text, "1700");
    EXPECT_EQ(w.Find("Canvas/Menu/Coins/Amount")->GetComponent<Text>()->text, "1700") << "the menu follows too";

    // A cancelled sheet gives nothing.
    Buy("Item0");
    w.Click("TestStore/Sheet/Panel/CancelButton");
    w.Step();
    // Still the total of the first purchase; 2700 would mean the cancelled sheet had paid out.
    EXPECT_EQ(SaveData::Instance().Coins, 1700);
}

TEST_F(StoreScenesTest, AKeptPurchaseComesBackOnAFreshDataFolderFromTheStoresRecord) {
    GameManager::Instance().Initialized = true;
    OpenShop();
    Buy("Item1");
    w.Click("TestStore/Sheet/Panel/BuyButton");
    w.Step();
    EXPECT_TRUE(SaveData::Instance().RemoveAds);
    EXPECT_TRUE(Saved()["RemoveAds"].get<bool>());

    // A new install: a fresh data folder and save, the same store account.
    HeadlessWorld fresh;  // a new process: nothing kept from the first
    RegisterGameScenes(fresh.engine);
    // The record's path is all the test hands over from the first world, so what is owned now must
    // have been read from that file.
    InstallSandboxStore(fresh.engine, account.path + "/purchases.json");
    ASSERT_EQ(Stores::Current()->OwnedProducts(), std::vector<std::string>{"remove_ads"});
    fresh.Load("MyMainMenu");
    fresh.Step(2);
    // The test has not called Restore yet, so loading the menu and two steps must be enough to
    // bring the purchase back.
    EXPECT_TRUE(SaveData::Instance().RemoveAds);
    std::string text, error;
    ASSERT_TRUE(Files::ReadAllText(Vorn_SaveLoad::filePath(), text, error)) << error;
    EXPECT_TRUE(Json::parse(text)["RemoveAds"].get<bool>());
    // Coins are used up: they do not come back.
    EXPECT_EQ(StorePurchases::Restore(), 0);
}

TEST_F(StoreScenesTest, ARecordTheStoreCannotUseRestoresNothing) {
    std::string error;
    // Three ways to be unusable: text that does not parse, an object whose "owned" is a number,
    // and valid JSON with a list at the top.
    for (const char* bad : {"not json", "{\"owned\": 5}", "[]"}) {
        // Written before the install, so the newly installed store meets the bad record.
        ASSERT_TRUE(Files::WriteAllTextAtomic(account.path + "/purchases.json", bad, error)) << error;
        InstallSandboxStore(w.engine, account.path + "/purchases.json");
        EXPECT_TRUE(Stores::Current()->OwnedProducts().empty()) << bad;
        EXPECT_TRUE(w.log.Contains("is not one it wrote")) << bad;
    }
}

TEST(SandboxStoreRecord, LivesBesideTheDataFolder) {
    EXPECT_EQ(sandbox::SandboxStore::RecordPathFor("/home/a/.local/share/pizza-chef"),
              "/home/a/.local/share/pizza-chef-test-store/purchases.json");
    // The folder's name is fixed, not built from the data folder's: "data/" becomes
    // "pizza-chef-test-store" under the same parent. The trailing slash must not put the record
    // inside the data folder.
    EXPECT_EQ(sandbox::SandboxStore::RecordPathFor("/tmp/x/data/"), "/tmp/x/pizza-chef-test-store/purchases.json");
}

}  // namespace
