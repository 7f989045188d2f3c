#include <gtest/gtest.h>

#include <thread>

#include "SandboxFixture.h"

using namespace pz;
using namespace pz::test;

namespace {

struct StartupTest : SandboxFixture {};

TEST_F(StartupTest, AdMobInitialisationCompletesOnAnotherThreadAndItsFollowUpOnALaterFrame) {
    MyAdsManager* m = StartGame();
    auto* admob = InstalledSandboxAdMob();
    ASSERT_NE(admob, nullptr);
    EXPECT_TRUE(admob->pauseOnBackground());
    admob->WaitForInitialization();
    ASSERT_TRUE(admob->initCallbackThread().has_value());
    EXPECT_NE(*admob->initCallbackThread(), std::this_thread::get_id());
    // The callback has run, but its follow-up waits for the game thread's next frame.
    EXPECT_EQ(m->interstitialAd, nullptr);
    EXPECT_EQ(m->rewardedAd, nullptr);

    std::thread::id loadedOn;
    m->OnRewardedLoadedEvent.Add([&] { loadedOn = std::this_thread::get_id(); });
    w.Step();
    EXPECT_NE(m->interstitialAd, nullptr);
    EXPECT_NE(m->rewardedAd, nullptr);
    EXPECT_NE(m->bannerView, nullptr);
    ASSERT_TRUE(StepUntil([&] { return m->isAdmobRewardedAvailable; }));
    EXPECT_EQ(loadedOn, std::this_thread::get_id());
}

TEST_F(StartupTest, GameThreadWorkQueuedDuringAFrameRunsOnTheNextOneInOrder) {
    StartGame();
    auto* admob = InstalledSandboxAdMob();
    w.Step();
    long long queuedAt = w.engine.frameCount;
    std::vector<std::pair<int, long long>> ran;  // which call, in which frame
    admob->RunOnGameThread([&] { ran.push_back({1, w.engine.frameCount}); });
    std::thread other([&] { admob->RunOnGameThread([&] { ran.push_back({2, w.engine.frameCount}); }); });
    other.join();
    ASSERT_EQ(w.engine.handOver()->pending(), 2u);  // on the engine's one queue
    w.engine.handOver()->Drain();  // a drain in the same frame leaves them queued
    EXPECT_TRUE(ran.empty());
    w.Step();
    EXPECT_EQ(ran, (std::vector<std::pair<int, long long>>{{1, queuedAt + 1}, {2, queuedAt + 1}}));
}

TEST_F(StartupTest, TestModePlaceholdersNeverLoadSoMaxTakesTheBackOffPath) {
    MyAdsManager* m = StartGame(R"({
      "manager": { "adsType": "TestAds", "isDebugLog": true },
      "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1, "unknownUnitLatency": 0.1 }
    })");
    ASSERT_TRUE(StepUntil([&] { return m->rewardedRetryAttempt >= 3; }, 20));
    EXPECT_GE(m->interstitialRetryAttempt, 2);
    EXPECT_EQ(w.log.Count("MAX SDK Initialized"), 1);
    EXPECT_GE(w.log.Count("Rewarded ad failed to load with error code: InvalidAdUnitId"), 3);
    EXPECT_GE(w.log.Count("Banner ad failed to load with error code: InvalidAdUnitId"), 1);
    EXPECT_FALSE(InstalledSandboxMaxSdk()->IsRewardedAdReady(m->RewardedAdUnitId));
}

TEST_F(StartupTest, AUnitFollowsItsConfiguredSequenceWithNamedCodes) {
    MyAdsManager* m = StartGame(R"({
      "manager": { "adsType": "LiveAds", "isDebugLog": true, "RewardedAdUnitId": "rv" },
      "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1,
                   "units": { "rv": { "latency": 0.1, "sequence": "fail, fail:NetworkTimeout, fail:-7, fill" } } }
    })");
    ASSERT_TRUE(StepUntil([&] { return w.log.Contains("Rewarded ad loaded"); }, 30));
    std::vector<std::string> lines;
    for (auto& e : w.log.entries)
        if (e.text.rfind("Rewarded ad", 0) == 0) lines.push_back(e.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Rewarded ad failed to load with error code: NoFill",
                                               "Rewarded ad failed to load with error code: NetworkTimeout",
                                               "Rewarded ad failed to load with error code: -7",
                                               "Rewarded ad loaded"}));
    EXPECT_EQ(m->rewardedRetryAttempt, 0);
    EXPECT_TRUE(m->isRewardedAvailable());
}

TEST_F(StartupTest, FillRatesDecideAndANamedErrorIsReported) {
    WriteConfig(R"({ "sandbox": { "units": {
        "never": { "fillRate": 0, "error": "NoNetwork", "latency": 0.25 },
        "always": { "fillRate": 1 } } } })");
    InstallSandboxAdNetworks(w.engine, assets.path);
    auto* units = InstalledSandboxUnits();
    for (int i = 0; i < 20; ++i) {
        auto never = units->NextLoad("never");
        EXPECT_FALSE(never.fill);
        EXPECT_EQ(never.error, max::ErrorCode::NoNetwork);
        EXPECT_DOUBLE_EQ(never.latency, 0.25);
        EXPECT_TRUE(units->NextLoad("always").fill);
        EXPECT_FALSE(units->NextLoad("ENTER_INTERSTITIAL_AD_UNIT_ID_HERE").fill);
        EXPECT_FALSE(units->NextLoad("unknown").fill);
    }
}

// ---------------------------------------------------------------- the configuration file

TEST_F(StartupTest, ConfiguredSettingsReachTheManager) {
    MyAdsManager* m = StartGame(R"({ "manager": {
        "adsType": "LiveAds", "AdmobBannerPosition": "Bottom", "applovinBannerPosition": "BottomCenter",
        "AdmobBannerId": "b", "AdmobInterstitialID": "i", "AdmobRVId": "r", "MaxSdkKey": "k",
        "BannerAdUnitId": "mb", "InterstitialAdUnitId": "mi", "RewardedAdUnitId": "mr",
        "RewardedInterstitialAdUnitId": "mri", "MRecAdUnitId": "mm", "isDebugLog": true } })");
    EXPECT_EQ(m->adsType, AdsType::LiveAds);
    EXPECT_EQ(m->AdmobBannerPosition, admob::AdPosition::Bottom);
    EXPECT_EQ(m->applovinBannerPosition, max::AdViewPosition::BottomCenter);
    EXPECT_EQ(m->AdmobBannerId + m->AdmobInterstitialID + m->AdmobRVId + m->MaxSdkKey, "birk");
    EXPECT_EQ(m->BannerAdUnitId + m->InterstitialAdUnitId + m->RewardedAdUnitId + m->RewardedInterstitialAdUnitId +
                  m->MRecAdUnitId,
              "mbmimrmrimm");
    EXPECT_TRUE(m->isDebugLog);
}

TEST_F(StartupTest, ABrokenOrMissingFileIsOneLineAndTheDefaults) {
    struct Case {
        const char* name;
        const char* text;  // none: no file at all
    };
    for (auto c : std::vector<Case>{{"missing", nullptr},
                                    {"malformed", "{ \"manager\": { \"MaxSdkKey\": \"sk-SECRET-42\", "},
                                    {"not an object", "[1, 2, 3]"}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.text) {
            std::string error;
            Files::EnsurePrivateFolder(Files::Join(dir.path, "ads"), error);
            std::ofstream(AdsConfig::PathIn(dir.path)) << c.text;
        }
        w.log.entries.clear();
        InstallSandboxAdNetworks(w.engine, dir.path);
        w.EmptyScene(c.name);
        GameObject* go = CreateAdsManagerObject(dir.path);
        auto* m = go->GetComponent<MyAdsManager>();
        ASSERT_EQ(w.log.entries.size(), 1u);
        EXPECT_EQ(w.log.entries[0].level, LogLevel::Warning);
        EXPECT_NE(w.log.entries[0].text.find("using the defaults"), std::string::npos);
        EXPECT_EQ(w.log.Count("SECRET"), 0);
        EXPECT_EQ(m->adsType, AdsType::TestAds);
        EXPECT_EQ(m->MaxSdkKey, "ENTER_MAX_SDK_KEY_HERE");
        EXPECT_FALSE(m->isDebugLog);
        EXPECT_DOUBLE_EQ(InstalledSandboxUnits()->rewardedSeconds, 5);
        Destroy(go);
        w.Step();
    }
}

TEST_F(StartupTest, AValueOfTheWrongKindIsOneLineNamingItAndTheRestStands) {
    WriteConfig(R"({ "manager": { "isDebugLog": "yes", "adsType": "Sometimes", "AdmobRVId": "rv" } })");
    w.EmptyScene();
    auto* m = CreateAdsManagerObject(assets.path)->GetComponent<MyAdsManager>();
    EXPECT_EQ(w.log.Count("'isDebugLog'"), 1);
    EXPECT_EQ(w.log.Count("'adsType'"), 1);
    EXPECT_EQ(w.log.entries.size(), 2u);
    EXPECT_FALSE(m->isDebugLog);
    EXPECT_EQ(m->adsType, AdsType::TestAds);
    EXPECT_EQ(m->AdmobRVId, "rv");
}

TEST_F(StartupTest, TheShippedFileIsReadWithoutComplaint) {
    std::string shipped = std::string(PIZZA_SOURCE_DIR) + "/assets";
    InstallSandboxAdNetworks(w.engine, shipped);
    w.EmptyScene();
    auto* m = CreateAdsManagerObject(shipped)->GetComponent<MyAdsManager>();
    EXPECT_TRUE(w.log.entries.empty());
    EXPECT_EQ(m->adsType, AdsType::TestAds);
    EXPECT_EQ(m->MaxSdkKey, "ENTER_MAX_SDK_KEY_HERE");
    EXPECT_FALSE(m->isDebugLog);
}

TEST_F(StartupTest, TheSdkKeyNeverReachesTheLog) {
    MyAdsManager* m = StartGame(R"({
      "manager": { "adsType": "LiveAds", "isDebugLog": true, "MaxSdkKey": "sk-SECRET-42",
                   "InterstitialAdUnitId": "mi" },
      "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1, "unknownUnitLatency": 0.1,
                   "units": { "mi": { "latency": 0.1 } } }
    })");
    ASSERT_TRUE(StepUntil([&] { return InstalledSandboxMaxSdk()->IsInterstitialReady("mi"); }));
    m->ShowInterstitialAds();
    w.StepSeconds(1);
    w.Click(kClose);
    w.StepSeconds(10);
    EXPECT_TRUE(InstalledSandboxMaxSdk()->hasSdkKey());
    EXPECT_EQ(m->MaxSdkKey, "sk-SECRET-42");
    EXPECT_GT(w.log.entries.size(), 3u);  // the debug lines did come
    EXPECT_EQ(w.log.Count("SECRET"), 0);
}

}  // namespace
