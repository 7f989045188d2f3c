/*
 * Checks how the sandbox ad networks start up and how they and the manager take their settings
 * from a configuration file. The start-up tests follow the hand-over between threads: AdMob
 * finishes initialising on a thread of its own, and the work it queues runs on the game thread in
 * a later frame. The configuration tests write JSON, build the networks or the manager from it,
 * and then compare fields, load answers and log lines. The log is evidence throughout: a value
 * that cannot be used costs one warning and leaves the default in place, and the SDK key must not
 * appear there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <thread>

#include "SandboxFixture.h"
#include "backends/sandbox_ads/SandboxUnits.h"
#include "platform/core/Time.h"

using namespace pz;
using namespace pz::test;

namespace {

struct StartupTest : SandboxFixture {};

TEST_F(StartupTest, AdMobInitialisationCompletesOnAnotherThreadAndItsFollowUpOnALaterFrame) {
    MyAdsManager* m = StartGame();
    auto* admob = InstalledSandboxAdMob();
    ASSERT_NE(admob, nullptr);
    EXPECT_TRUE(admob->pauseOnBackground());
    // This blocks until the callback has run but steps no frame. The null checks below depend on
    // that gap between the callback and its follow-up.
    admob->WaitForInitialization();
    // The id is optional, so the test stops here if no callback was recorded and does not
    // dereference an empty value.
    ASSERT_TRUE(admob->initCallbackThread().has_value());
    EXPECT_NE(*admob->initCallbackThread(), std::this_thread::get_id());
    // The callback has run, but its follow-up waits for the game thread's next frame.
    EXPECT_EQ(m->interstitialAd, nullptr);
    EXPECT_EQ(m->rewardedAd, nullptr);

    std::thread::id loadedOn;
    // Added before the frame that creates the ads, so the load event cannot be missed. A default
    // thread id stands for no thread, so the comparison at the end also fails if the listener
    // never ran.
    m->OnRewardedLoadedEvent.Add([&] { loadedOn = std::this_thread::get_id(); });
    // One frame is enough for the follow-up to create all three ad objects. Their loads finish
    // later, hence the wait further down.
    w.Step();
    EXPECT_NE(m->interstitialAd, nullptr);
    EXPECT_NE(m->rewardedAd, nullptr);
    EXPECT_NE(m->bannerView, nullptr);
    ASSERT_TRUE(w.StepUntil([&] { return m->isAdmobRewardedAvailable; }));
    EXPECT_EQ(loadedOn, std::this_thread::get_id());
}

TEST_F(StartupTest, GameThreadWorkQueuedDuringAFrameRunsOnTheNextOneInOrder) {
    StartGame();
    auto* admob = InstalledSandboxAdMob();
    // Lets work left over from start-up run first, so that exactly two items are pending below.
    w.Step();
    long long queuedAt = Time::frameCount();
    std::vector<std::pair<int, long long>> ran;  // which call, in which frame
    admob->RunOnGameThread([&] { ran.push_back({1, Time::frameCount()}); });
    // The second item comes from another thread. Joining it before going on fixes the queue order
    // as 1, then 2, and makes sure that both are queued before they are counted.
    std::thread other([&] { admob->RunOnGameThread([&] { ran.push_back({2, Time::frameCount()}); }); });
    other.join();
    ASSERT_EQ(w.engine.handOver()->pending(), 2u);  // on the engine's one queue
    w.engine.handOver()->Drain();  // a drain in the same frame leaves them queued
    EXPECT_TRUE(ran.empty());
    w.Step();
    // Both entries carry the same frame number, so one frame empties the queue, in the order of
    // queueing and whichever thread an item came from.
    EXPECT_EQ(ran, (std::vector<std::pair<int, long long>>{{1, queuedAt + 1}, {2, queuedAt + 1}}));
}

TEST_F(StartupTest, TestModePlaceholdersNeverLoadSoMaxTakesTheBackOffPath) {
    MyAdsManager* m = StartGame(R"({
      "manager": { "adsType": "TestAds", "isDebugLog": true },
      "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1, "unknownUnitLatency": 0.1 }
    })");
    // Every retry waits before it asks again, so reaching a third failure needs a longer limit
    // than a plain load.
    ASSERT_TRUE(w.StepUntil([&] { return m->rewardedRetryAttempt >= 3; }, 20));
    // The two formats keep separate retry counters, and the wait watched only the rewarded one.
    // The interstitial may be one attempt behind when it ends.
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
    // Each load takes the next entry of the sequence. A bare fail reports NoFill, a named one its
    // name, and a number with no name is written as the number. The fill therefore arrives on the
    // fourth load, after three retries.
    ASSERT_TRUE(w.StepUntil([&] { return w.log.Contains("Rewarded ad loaded"); }, 30));
    std::vector<std::string> lines;
    for (auto& e : w.log.entries)
        if (e.text.rfind("Rewarded ad", 0) == 0) lines.push_back(e.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Rewarded ad failed to load with error code: NoFill",
                                               "Rewarded ad failed to load with error code: NetworkTimeout",
                                               "Rewarded ad failed to load with error code: -7",
                                               "Rewarded ad loaded"}));
    // Three failures had raised the counter, and the successful load has to put it back to zero,
    // or the next failure would start from a long delay.
    EXPECT_EQ(m->rewardedRetryAttempt, 0);
    EXPECT_TRUE(m->isRewardedAvailable());
}

TEST_F(StartupTest, FillRatesDecideAndANamedErrorIsReported) {
    WriteConfig(R"({ "sandbox": { "units": {
        "never": { "fillRate": 0, "error": "NoNetwork", "latency": 0.25 },
        "always": { "fillRate": 1 } } } })");
    // Installing reads the file, so the configuration has to be written first. No game is started,
    // since the units can be asked directly.
    InstallSandboxAdNetworks(w.engine, assets.path);
    auto* units = InstalledSandboxUnits();
    // A rate of 0 or 1 must be certain and not merely likely. Twenty rounds give a random answer
    // that many chances to differ.
    for (int i = 0; i < 20; ++i) {
        auto never = units->NextLoad("never");
        EXPECT_FALSE(never.fill);
        EXPECT_EQ(never.error, max::ErrorCode::NoNetwork);
        EXPECT_DOUBLE_EQ(never.latency, 0.25);
        EXPECT_TRUE(units->NextLoad("always").fill);
        // A placeholder id left in the settings and an id that is not listed are treated alike:
        // neither fills.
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
    // Every id is a different short text, so the joined string changes if one is lost or if two
    // fields are swapped. Here b, i, r and k give birk.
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
                                    {"not an object", "[1, 2, 3]"},
                                    {"huge", "{}"}}) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so the missing one cannot find a file written by another.
        TempDir dir;
        if (c.text) {
            std::string error;
            // The folder must exist before the stream can create a file in it. The stream is a
            // temporary that closes at the end of its statement, so the resize below works on a
            // finished file.
            Files::EnsurePrivateFolder(Files::Join(dir.path, "ads"), error);
            std::ofstream(AdsConfig::PathIn(dir.path)) << c.text;
            // A 2 GiB sparse file is refused from its size, never read.
            if (std::string(c.name) == "huge") {
                // The cast comes before the shift because 2 << 30 is 2147483648, one more than a
                // 32-bit int can hold.
                ASSERT_EQ(::truncate(AdsConfig::PathIn(dir.path).c_str(), off_t(2) << 30), 0);
            }
        }
        w.log.entries.clear();
        InstallSandboxAdNetworks(w.engine, dir.path);
        w.EmptyScene(c.name);
        GameObject* go = CreateAdsManagerObject(dir.path);
        auto* m = go->GetComponent<MyAdsManager>();
        // The networks and the manager were both given this folder, and still only one line is
        // allowed, so the same file is not reported twice.
        ASSERT_EQ(w.log.entries.size(), 1u);
        EXPECT_EQ(w.log.entries[0].level, LogLevel::Warning);
        EXPECT_NE(w.log.entries[0].text.find("using the defaults"), std::string::npos);
        // The malformed text contains a key, which would land in the log if the warning quoted
        // what it failed to parse.
        EXPECT_EQ(w.log.Count("SECRET"), 0);
        EXPECT_EQ(m->adsType, AdsType::TestAds);
        EXPECT_EQ(m->MaxSdkKey, "ENTER_MAX_SDK_KEY_HERE");
        EXPECT_FALSE(m->isDebugLog);
        EXPECT_DOUBLE_EQ(InstalledSandboxUnits()->rewardedSeconds, 5);
        // The manager has to be gone before the next case creates another, because a second one
        // beside a living first removes itself.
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
    // Two values are unusable and the third is good, so two lines in total also means that nothing
    // was said about AdmobRVId.
    EXPECT_EQ(w.log.entries.size(), 2u);
    EXPECT_FALSE(m->isDebugLog);
    EXPECT_EQ(m->adsType, AdsType::TestAds);
    EXPECT_EQ(m->AdmobRVId, "rv");
}

TEST_F(StartupTest, TheShippedFileIsReadWithoutComplaint) {
    // This reads the project's real assets folder, so editing the shipped settings away from these
    // defaults makes the test fail.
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
    ASSERT_TRUE(w.StepUntil([&] { return InstalledSandboxMaxSdk()->IsInterstitialReady("mi"); }));
    m->ShowInterstitialAds();
    w.StepSeconds(1);
    w.Click(kClose);
    // Ten more seconds after the ad closes take in the reload and any retries, so their debug
    // lines are searched for the key as well.
    w.StepSeconds(10);
    // The key did reach MAX. Without this check, a key dropped on the way would also leave the log
    // free of it.
    EXPECT_TRUE(InstalledSandboxMaxSdk()->hasSdkKey());
    EXPECT_EQ(m->MaxSdkKey, "sk-SECRET-42");
    EXPECT_GT(w.log.entries.size(), 3u);  // the debug lines did come
    EXPECT_EQ(w.log.Count("SECRET"), 0);
}


// ---------------------------------------------------------------- numbers out of range

// A number the test networks cannot use: one line naming the key, and every
// setting as if the key were absent.
TEST_F(StartupTest, ANumberOutOfRangeIsOneLineNamingItAndTheDefaultStands) {
    struct Case {
        const char* key;    // "u." for a key of the test unit "u"
        const char* value;  // as written in the file
    };
    // Several values sit just past a type's limit: 4294967296 is 2^32, one above the largest
    // 32-bit seed, and 3000000000 exceeds the 2147483647 of a signed error code. Others, such as
    // 1e308, are finite numbers, so a test for infinity alone would let them through.
    const Case bad[] = {
        {"rewardedSeconds", "1e308"},   {"rewardedSeconds", "-1"},       {"admobInitSeconds", "1e9"},
        {"maxInitSeconds", "-0.5"},     {"viewRetrySeconds", "1e300"},   {"unknownUnitLatency", "-3"},
        {"seed", "-1"},                 {"seed", "4294967296"},          {"seed", "18446744073709551615"},
        {"seed", "1.5"},                {"unknownUnitError", "3000000000"}, {"u.latency", "-1"},
        {"u.latency", "1e40"},          {"u.fillRate", "2"},             {"u.fillRate", "-0.1"},
        {"u.error", "-9999999999"},
    };
    // Builds fresh units from one fixed base and changes at most one key. A key such as u.latency
    // is stored as latency under units.u, any other at the top level, and a null case gives the
    // untouched baseline.
    auto configured = [](const Case* c) {
        Json sandbox = Json::parse(R"({ "units": { "coin": { "fillRate": 0.5 }, "u": {} } })");
        if (c) {
            std::string key = c->key;
            Json& where = key.rfind("u.", 0) == 0 ? sandbox["units"]["u"] : sandbox;
            where[key.rfind("u.", 0) == 0 ? key.substr(2) : key] = Json::parse(c->value);
        }
        auto units = std::make_unique<sandbox::SandboxUnits>();
        units->Configure(sandbox);
        return units;
    };
    // What a set of units does: its timings, its answers, its random fills.
    auto behaviour = [](sandbox::SandboxUnits& u) {
        std::vector<double> out = {u.admobInitSeconds, u.maxInitSeconds, u.viewRetrySeconds, u.rewardedSeconds,
                                   u.unknownUnitLatency, double(u.unknownUnitError)};
        sandbox::LoadResult r = u.NextLoad("u");
        out.insert(out.end(), {r.latency, double(r.fill), double(r.error)});
        for (int i = 0; i < 40; ++i) out.push_back(u.NextLoad("coin").fill);
        return out;
    };
    const auto expected = behaviour(*configured(nullptr));
    // The baseline must be silent, otherwise the single line counted for each case below could
    // come from the base settings.
    ASSERT_TRUE(w.log.entries.empty());
    for (const Case& c : bad) {
        // The warning names the key as it stands inside its unit, so the u. prefix is cut off
        // before the search.
        std::string key = std::string(c.key).substr(std::string(c.key).rfind("u.", 0) == 0 ? 2 : 0);
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        w.log.entries.clear();
        auto units = configured(&c);
        ASSERT_EQ(w.log.entries.size(), 1u);
        const std::string& line = w.log.entries[0].text;
        EXPECT_EQ(w.log.entries[0].level, LogLevel::Warning);
        EXPECT_NE(line.find("'" + key + "'"), std::string::npos) << line;
        EXPECT_NE(line.find("keeping its default"), std::string::npos) << line;
        EXPECT_EQ(line.find(c.value), std::string::npos) << "the value is never written: " << line;
        EXPECT_EQ(behaviour(*units), expected);
    }
    // The ends of each range are allowed.
    const Case ends[] = {{"rewardedSeconds", "0"}, {"rewardedSeconds", "3600"}, {"seed", "0"},
                         {"seed", "4294967295"},   {"u.fillRate", "0"},         {"u.latency", "0"},
                         {"unknownUnitError", "-2147483648"}};
    for (const Case& c : ends) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        w.log.entries.clear();
        configured(&c);
        EXPECT_TRUE(w.log.entries.empty());
    }
    // A silent log does not prove that the value was used. This reads it back from the second
    // entry of the table, so the order of ends matters here.
    EXPECT_DOUBLE_EQ(configured(&ends[1])->rewardedSeconds, 3600);
}

TEST_F(StartupTest, AnAbsurdCountdownInTheFileCountsDownTheDefaultFiveSeconds) {
    StartGame(R"({
      "manager": { "adsType": "TestAds" },
      "sandbox": { "admobInitSeconds": 0, "maxInitSeconds": 0.1, "unknownUnitLatency": 0.1, "rewardedSeconds": 1e308,
                   "units": { "ca-app-pub-3940256099942544/5224354917": { "latency": 0.2 } } }
    })");
    MyAdsManager* m = MyAdsManager::Instance();
    EXPECT_EQ(w.log.Count("'rewardedSeconds' is out of range"), 1);
    ASSERT_TRUE(w.StepUntil([&] { return m->isAdmobRewardedAvailable; }));
    m->ShowRewardedVideos();
    // The rejected 1e308 never reaches the label, which starts from the default length of 5
    // seconds.
    EXPECT_EQ(TextAt(kSeconds), "5");
}

}  // namespace
