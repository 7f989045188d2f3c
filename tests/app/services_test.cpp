/*
 * Covers where the assets folder is looked up and whether process-wide service state ends with a
 * test world. The second part fills the service caches and installs providers inside one
 * HeadlessWorld, lets that world end, then builds another and checks that the state is back at its
 * defaults. The order matters: the first world must be gone before the second is made, which the
 * inner braces see to.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Services.h"
#include "backends/sandbox_ads/SandboxAds.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdsConfig.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Http.h"
#include "platform/services/Pictures.h"
#include "platform/services/System.h"
#include "promotion/GamesInfo.h"
#include "promotion/PromotionSettings.h"
#include "promotion/Vorn_CrossPromotion.h"
#include "support/HeadlessWorld.h"

using namespace pz;

namespace {

// Sets PIZZA_ASSETS for one test and puts back what was there.
struct AssetsVariable {
    explicit AssetsVariable(const char* value) {
        // The old value is copied before setenv or unsetenv runs, since the pointer from getenv
        // may no longer hold it afterwards.
        if (const char* old = std::getenv("PIZZA_ASSETS")) saved = old, had = true;
        if (value) setenv("PIZZA_ASSETS", value, 1);
        else unsetenv("PIZZA_ASSETS");
    }
    ~AssetsVariable() {
        if (had) setenv("PIZZA_ASSETS", saved.c_str(), 1);
        else unsetenv("PIZZA_ASSETS");
    }
    std::string saved;
    // Tells a variable that was set to an empty value from one that was not set; saved is empty in
    // both cases.
    bool had = false;
};

}  // namespace

TEST(ServicesTest, TheAssetsFolderIsTheSourceTreesUnlessTheEnvironmentSaysOtherwise) {
    LogCapture log;
    {
        AssetsVariable unset(nullptr);
        EXPECT_EQ(AssetsFolder(), std::string(PIZZA_SOURCE_DIR) + "/assets");
    }
    {
        AssetsVariable empty("");
        EXPECT_EQ(AssetsFolder(), std::string(PIZZA_SOURCE_DIR) + "/assets") << "an empty value is no override";
    }
    test::TempDir elsewhere;
    {
        AssetsVariable set(elsewhere.path.c_str());
        EXPECT_EQ(AssetsFolder(), elsewhere.path);
    }
    // Up to here the folder was the default or an existing one, and neither is worth a log entry.
    EXPECT_TRUE(log.entries.empty());
    {
        AssetsVariable wrong("/no/such/assets");
        EXPECT_EQ(AssetsFolder(), "/no/such/assets") << "the player's choice stands";
    }
    EXPECT_EQ(log.Count("PIZZA_ASSETS is set to '/no/such/assets', which is not a folder"), 1);
}

// Whatever a run installed, read or downloaded, the next test world finds as
// a fresh process does, without naming any of it.
TEST(ProcessStateTest, ANewWorldForgetsEveryServiceCacheAndDownloadOfTheLast) {
    test::TempDir assets;
    std::string adsFile = AdsConfig::PathIn(assets.path), error;
    ASSERT_TRUE(Files::EnsurePrivateFolder(Files::Join(assets.path, "ads"), error)) << error;
    ASSERT_TRUE(Files::WriteAllTextAtomic(adsFile, R"({"manager": {"adsType": "LiveAds"}})", error)) << error;
    // The length 16 is given because the literal holds zero bytes; without it the string would end
    // at the first of them.
    std::string png = "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03", 16) + std::string(9, '\0');
    {
        test::HeadlessWorld w;
        w.engine.assetsFolder = assets.path;
        InstallServices(w.engine);
        ASSERT_TRUE(Pictures::Register("icon", png, error)) << error;
        GamesInfo::Instance().gamesData.push_back(GamesData{});
        PromotionSettings::OverrideBase("http://127.0.0.1:1");
        Vorn_CrossPromotion::Initialized = true;
        Vorn_CrossPromotion::PromoGames().emplace_back("Left", Sprite(), "com.left", "1");
        DeviceInfo::SetGraphics("Test GPU", 512, DeviceInfo::kAccelerated, {800, 600, 75});
        // Reads the file while it says LiveAds, so a copy kept from this run would give the wrong
        // answer after the rewrite below.
        ASSERT_EQ(AdsConfig::Load(adsFile)["manager"]["adsType"], "LiveAds");
        ASSERT_TRUE(Http::client());
        w.EmptyScene();
        Application::OpenURL("https://example.com/");
        ASSERT_TRUE(w.engine.recordingSystem().openedUrls.empty()) << "the grown-up gate asks first";
        ASSERT_TRUE(AdNetworks::AdMob());
        ASSERT_EQ(Files::HoldFolderForProcess(assets.path, error), Files::FolderLock::Result::Taken) << error;
    }
    ASSERT_TRUE(Files::WriteAllTextAtomic(adsFile, R"({"manager": {"adsType": "TestAds"}})", error)) << error;
    // No reset is called by hand: the end of the last world and the start of this one have to be
    // enough for the checks that follow.
    test::HeadlessWorld w;
    EXPECT_TRUE(Pictures::registered().empty());
    EXPECT_TRUE(GamesInfo::Instance().gamesData.empty());
    EXPECT_EQ(PromotionSettings::Current().baseUrl, PromotionSettings().baseUrl);
    EXPECT_FALSE(Vorn_CrossPromotion::Initialized);
    EXPECT_TRUE(Vorn_CrossPromotion::PromoGames().empty());
    EXPECT_EQ(DeviceInfo::graphicsDeviceName(), "none (headless)");
    EXPECT_EQ(AdsConfig::Load(adsFile)["manager"]["adsType"], "TestAds") << "read again, not the last run's copy";
    EXPECT_FALSE(Http::client());
    Application::OpenURL("https://example.com/");
    EXPECT_EQ(w.engine.recordingSystem().openedUrls.size(), 1u) << "no gate: the address opens at once";
    EXPECT_FALSE(AdNetworks::AdMob());
    EXPECT_FALSE(AdNetworks::Max());
    EXPECT_EQ(InstalledSandboxAdMob(), nullptr);
    // Taking the same folder that HoldFolderForProcess held above shows that the hold has ended.
    std::unique_ptr<Files::FolderLock> lock;
    EXPECT_EQ(Files::FolderLock::Take(assets.path, lock, error), Files::FolderLock::Result::Taken)
        << "the last run's hold on its data folder is let go";
}
