/*
 * Starts the ads manager against two fake networks and checks what each one was asked for, and in
 * which order. StartManager brings the manager through its first frame, after which a test raises
 * the networks' initialisation callbacks by hand; StartBoth is for tests that need the ad objects
 * behind banner(), interstitial() and rewarded() to exist already. Results are read from the call
 * logs of the two fakes, from the requests stored on each AdMob object and from the world's log.
 * Later tests cover consent, the single instance, the debug log and running with no network.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>

#include "AdsFixture.h"
#include "platform/core/Engine.h"
#include "platform/data/PlayerPrefs.h"
#include "state/SettingsKeys.h"

using namespace pz;
using namespace pz::test;

namespace {

struct StartupTest : AdsFixture {};

TEST_F(StartupTest, FirstFrameStartsBothNetworksInOrder) {
    StartManager([](MyAdsManager& m) { m.MaxSdkKey = "studio-key"; });
    EXPECT_EQ(admob.log.Names(), (std::vector<std::string>{"SetAppPauseOnBackground", "Initialize"}));
    EXPECT_TRUE(admob.pauseOnBackground);
    // The whole ordered list is compared, because the key, the user id and the privacy flags have
    // to reach MAX before InitializeSdk.
    EXPECT_EQ(max.log.Names(), (std::vector<std::string>{"SetSdkKey", "SetUserId", "SetPrivacy", "InitializeSdk"}));
    EXPECT_EQ(max.sdkKey, "studio-key");
    EXPECT_EQ(max.userId, "USER_ID");
    // Exactly one listener: a second subscription would run the MAX follow-up twice for a single
    // raise.
    EXPECT_EQ(max.OnSdkInitializedEvent.listenerCount(), 1u);
}

TEST_F(StartupTest, AdMobFollowUpWaitsForTheExecutorThenLoadsItsThreeFormats) {
    StartManager();
    // Stands for AdMob reporting that it is ready. The follow-up needs two steps, this callback
    // and then RunQueued, and the checks between them pin down which step creates the ads.
    admob.onInitialized(admob::InitializationStatus{});
    // The callback only queued work; nothing was created on its thread.
    EXPECT_EQ(admob.queued.size(), 1u);
    EXPECT_EQ(m->interstitialAd, nullptr);
    admob.RunQueued();
    EXPECT_EQ(admob.log.Names(), (std::vector<std::string>{"SetAppPauseOnBackground", "Initialize",
                                                           "CreateInterstitialAd", "Interstitial.LoadAd",
                                                           "CreateRewardedAd", "Rewarded.LoadAd",
                                                           "CreateBannerView", "Banner.LoadAd"}));
    EXPECT_EQ(banner()->size, admob::AdSize::Banner());
    EXPECT_EQ(banner()->position, m->AdmobBannerPosition);
}

TEST_F(StartupTest, QueuedFollowUpOfAManagerThatWentAwayDoesNothing) {
    StartManager();
    admob.onInitialized(admob::InitializationStatus{});
    // The work is queued while the manager is alive and runs after it has gone, so it has to find
    // out that its manager no longer exists before it creates anything.
    Destroy(&m->gameObject());
    w.Step();
    admob.RunQueued();
    EXPECT_EQ(admob.log.Count("CreateInterstitialAd"), 0);
}

TEST_F(StartupTest, MaxFollowUpLogsAlwaysAndStartsInterstitialRewardedAndBanner) {
    StartManager();
    max.OnSdkInitializedEvent.Raise(max::SdkConfiguration{});
    EXPECT_EQ(w.log.Count("MAX SDK Initialized"), 1);
    auto names = max.log.Names();
    // The first four MAX calls belong to the first frame (SetSdkKey, SetUserId, SetPrivacy,
    // InitializeSdk), so skipping them leaves what the follow-up added. A new call before
    // InitializeSdk means changing this offset as well.
    std::vector<std::string> afterInit(names.begin() + 4, names.end());
    EXPECT_EQ(afterInit, (std::vector<std::string>{"LoadInterstitial", "LoadRewardedAd", "CreateBanner",
                                                   "SetBannerBackgroundColor"}));
    EXPECT_EQ(max.bannerPosition, max::BannerPosition::TopCenter);
    // An alpha of 0 makes the strip behind the banner fully transparent.
    EXPECT_EQ(max.bannerBackground, Color(0, 0, 0, 0));
    // The MREC and the rewarded interstitial are not part of start-up.
    EXPECT_EQ(max.log.Count("CreateMRec"), 0);
    EXPECT_EQ(max.log.Count("LoadRewardedInterstitialAd"), 0);
}

// ---------------------------------------------------------------- test and live units

// One way of running the ads: what start-up leaves of a fully configured manager.
struct ModeCase {
    const char* name;
    AdsType type;
    std::vector<std::string> admobUnits;  // banner, interstitial, rewarded
    std::vector<std::string> maxUnits;    // interstitial, rewarded, rewarded interstitial, banner, MREC
    // nullopt means the request carries no keyword at all, which is what live ads expect.
    std::optional<std::string> keyword;   // on every AdMob request
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as ModeCase.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

struct ModeTest : AdsFixture, ::testing::WithParamInterface<ModeCase> {};

// Runs once for each ModeCase. Both modes get the same fully filled-in manager, so the test mode
// has to replace every configured unit id while the live mode has to leave them alone.
TEST_P(ModeTest, StartUpPicksTheUnitsAndKeywordOfTheModeAndKeepsTheKey) {
    const ModeCase& c = GetParam();
    StartBoth([&](MyAdsManager& m) {
        m.adsType = c.type;
        m.AdmobBannerId = "live-banner";
        m.AdmobInterstitialID = "live-inter";
        m.AdmobRVId = "live-rv";
        m.InterstitialAdUnitId = "max-inter";
        m.RewardedAdUnitId = "max-rv";
        m.RewardedInterstitialAdUnitId = "max-rvi";
        m.BannerAdUnitId = "max-banner";
        m.MRecAdUnitId = "max-mrec";
        m.MaxSdkKey = "studio-key";
    });
    // What the networks were asked for, not just what the fields say.
    EXPECT_EQ((std::vector<std::string>{banner()->unitId, interstitial()->unitId, rewarded()->unitId}), c.admobUnits);
    // Start-up does not ask for these two formats, so they are started here to bring their units
    // into the MAX log as well.
    m->InitializeApplovinRewardedInterstitial();
    m->InitializeMRecAds();
    EXPECT_EQ((std::vector<std::string>{max.UnitOf("LoadInterstitial"), max.UnitOf("LoadRewardedAd"),
                                        max.UnitOf("LoadRewardedInterstitialAd"), max.UnitOf("CreateBanner"),
                                        max.UnitOf("CreateMRec")}),
              c.maxUnits);
    // The key is the one configured value that test mode does not swap for a placeholder.
    EXPECT_EQ(max.sdkKey, "studio-key");
    m->RequestInterstitialAds();  // a later request carries the same
    for (auto* requests : {&banner()->requests, &rewarded()->requests, &interstitial()->requests}) {
        // One request each, even after the extra interstitial request: that one must land on an ad
        // object with its own list, not as a second entry on the first. The ASSERT also keeps
        // front() from being called on an empty list.
        ASSERT_EQ(requests->size(), 1u);
        EXPECT_EQ(requests->front().keyword, c.keyword);
    }
}

// The last argument turns each case's name into the suffix of the test's name. GoogleTest requires
// such names to be unique and made only of letters, digits and underscores, so a new ModeCase
// needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(
    AdsTypes, ModeTest,
    ::testing::Values(
        ModeCase{"TestAds",
                 AdsType::TestAds,
                 {"ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712",
                  "ca-app-pub-3940256099942544/5224354917"},
                 {"ENTER_INTERSTITIAL_AD_UNIT_ID_HERE", "ENTER_REWARD_AD_UNIT_ID_HERE",
                  "ENTER_REWARD_INTER_AD_UNIT_ID_HERE", "ENTER_BANNER_AD_UNIT_ID_HERE", "ENTER_MREC_AD_UNIT_ID_HERE"},
                 std::string(MyAdsManager::kTestKeyword)},
        ModeCase{"LiveAds",
                 AdsType::LiveAds,
                 {"live-banner", "live-inter", "live-rv"},
                 {"max-inter", "max-rv", "max-rvi", "max-banner", "max-mrec"},
                 std::nullopt}),
    [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

TEST_F(StartupTest, AManagerLeftAtItsDefaultsRunsTestAdsOnThePlaceholdersQuietly) {
    StartBoth();
    EXPECT_EQ(banner()->unitId, MyAdsManager::kTestBannerId);
    EXPECT_EQ(max.sdkKey, "ENTER_MAX_SDK_KEY_HERE");
    EXPECT_EQ(max.bannerPosition, max::BannerPosition::TopCenter);
    EXPECT_EQ(max.UnitOf("LoadInterstitial"), "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE");
    EXPECT_EQ(max.UnitOf("LoadRewardedAd"), "ENTER_REWARD_AD_UNIT_ID_HERE");
    EXPECT_EQ(max.UnitOf("CreateBanner"), "ENTER_BANNER_AD_UNIT_ID_HERE");
    EXPECT_FALSE(m->isRewardedAvailable());
    EXPECT_FALSE(m->isBannerShowing || m->isMRecShowing);
    // The three load counters start at nothing: each format's first failure is its first retry.
    m->InitializeApplovinRewardedInterstitial();
    // One failure for each format takes its counter from 0 to 1. A counter that began at 1, or a
    // handler attached twice, would read 2 below.
    for (auto* f : {&max.Interstitial, &max.Rewarded, &max.RewardedInterstitial})
        f->OnAdLoadFailedEvent.Raise("u", Error());
    EXPECT_EQ((std::vector<int32_t>{m->interstitialRetryAttempt, m->rewardedRetryAttempt,
                                    m->rewardedInterstitialRetryAttempt}),
              (std::vector<int32_t>{1, 1, 1}));
    // No reward listener: a reward is dropped without a sound.
    m->GiveReward();
    // The single entry is the start-up line, so neither the three load failures nor the dropped
    // reward wrote anything. The size is asserted first because the next line indexes the list.
    ASSERT_EQ(w.log.entries.size(), 1u);  // the debug log is off
    EXPECT_EQ(w.log.entries[0].text, "MAX SDK Initialized");
}

// ---------------------------------------------------------------- the AdMob hooks

TEST_F(StartupTest, EachAdMobNotificationReachesItsHandlerOnceAndThenFurtherListeners) {
    StartBoth();
    int rewards = 0;
    m->onRewardedVideoAdCompletedEvent.Add([&] { rewards++; });
    // One AdMob notification with the manager event it passes through. The hook is a reference, so
    // the cases are tied to the manager started above and cannot outlive it.
    struct Case {
        const char* name;
        AdEvent<>& hook;
        std::function<void()> notify;   // as the network delivers it
        std::function<bool()> handled;  // the handler's effect, exactly once
    };
    // The cases share one manager and run in this order, so their effects build on each other.
    // "banner loaded" sets the flag that "banner failed" must clear again, and the counts of 2 are
    // one creation or load from start-up plus one caused by the close.
    std::vector<Case> cases = {
        {"banner loaded", m->OnBannerAdLoadEvent, [&] { banner()->OnAdLoaded.Raise(); },
         [&] { return m->isAdmobBannerLoaded; }},
        {"banner failed", m->OnBannerAdFailToLoadEvent, [&] { banner()->OnAdFailedToLoad.Raise(admob::AdError{}); },
         [&] { return !m->isAdmobBannerLoaded && max.log.Count("ShowBanner") == 1; }},
        {"interstitial closed", m->OnInterstitialClosedEvent, [&] { interstitial()->OnAdClosed.Raise(); },
         [&] { return admob.log.Count("CreateInterstitialAd") == 2 && AudioPlaying(); }},
        {"rewarded loaded", m->OnRewardedLoadedEvent, [&] { rewarded()->OnAdLoaded.Raise(); },
         [&] { return m->isAdmobRewardedAvailable; }},
        {"reward earned", m->OnUserEarnedRewardEvent, [&] { rewarded()->OnUserEarnedReward.Raise(admob::Reward{}); },
         [&] {
             // The reward arrives half a second after it is earned, so 0.6 s is enough. A handler
             // attached twice would make the count 2.
             w.StepSeconds(0.6);
             return rewards == 1;
         }},
        {"rewarded closed", m->OnRewardedClosedEvent, [&] { rewarded()->OnAdClosed.Raise(); },
         [&] {
             // The reload comes one second after the close, so 1.1 s covers it.
             w.StepSeconds(1.1);
             return admob.log.Count("Rewarded.LoadAd") == 2 && AudioPlaying();
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int later = 0;
        auto token = c.hook.Add([&] { later++; });
        // Pausing the sound before each notification gives AudioPlaying() its meaning in the two
        // "closed" cases: it can be true only if the handler resumed the sound.
        AudioListener::SetPause(true);
        c.notify();
        EXPECT_EQ(later, 1) << "a listener added later is called too";
        EXPECT_TRUE(c.handled());
        // The listener holds a reference to this round's `later`, so it has to leave before the
        // variable goes out of scope; the next raise of the same event would otherwise write to a
        // dead local.
        c.hook.Remove(token);
    }
}

// ---------------------------------------------------------------- privacy of the requests

// The consent dialog's stored answer decides whether ads may be personalised;
// every request is child-directed whatever it says.
TEST_F(StartupTest, EveryRequestIsChildDirectedAndNeverPersonalisedWhateverTheAnswer) {
    // 7 stands for a stored value that is neither of the two usual answers; it must lead to the
    // same requests as the others.
    const std::optional<int> answers[] = {std::nullopt, 0, 1, 7};  // IsFirstTime; none: never asked
    for (const auto& stored : answers) {
        SCOPED_TRACE(stored ? std::to_string(*stored) : "never asked");
        // Removes the answer left by the round before, so that "never asked" really runs with
        // nothing stored.
        PlayerPrefs::DeleteKey(settings_keys::kIsFirstTime);
        if (stored) PlayerPrefs::SetInt(settings_keys::kIsFirstTime, *stored);
        // The MAX fake outlives each round's manager. Without clearing, the second round would
        // find two privacy entries, and the order check would look at the first round's calls.
        max.log.calls.clear();
        max.privacy.clear();
        StartBoth();
        // The first flag is child-directed, the second personalised.
        const AdPrivacy expected{true, false};
        for (auto* requests : {&banner()->requests, &rewarded()->requests, &interstitial()->requests}) {
            ASSERT_EQ(requests->size(), 1u);
            EXPECT_EQ(requests->front().privacy, expected);
        }
        // MAX hears it once, before it starts.
        EXPECT_EQ(max.privacy, std::vector<AdPrivacy>{expected});
        auto names = max.log.Names();
        // Compares positions in the call list. A missing SetPrivacy would give end(), which is not
        // less than anything here, so the check fails in that case too.
        EXPECT_LT(std::find(names.begin(), names.end(), "SetPrivacy"),
                  std::find(names.begin(), names.end(), "InitializeSdk"));
        // Only one manager may exist, so this one has to be gone before the next round's StartBoth
        // creates its own.
        Destroy(&m->gameObject());
        w.Step();
    }
}

TEST_F(StartupTest, AYesDuringTheRunChangesNoRequest) {
    StartBoth();
    PlayerPrefs::SetInt(settings_keys::kIsFirstTime, 1);  // the consent dialog's Yes
    // A request made after the answer changed, so it would show a manager that reads the stored
    // answer again each time.
    m->RequestInterstitialAds();
    EXPECT_EQ(interstitial()->requests.at(0).privacy, (AdPrivacy{true, false}));
    m->LoadApplovinRewarded();
    // Still a single entry: loading another rewarded ad does not send the flags to MAX a second
    // time.
    EXPECT_EQ(max.privacy, (std::vector<AdPrivacy>{{true, false}}));
}

TEST_F(StartupTest, AManagerWaitingForConsentAsksNothingUntilTheAnswer) {
    StartManager([](MyAdsManager& mgr) { mgr.waitForConsent = true; });
    // An ordinary manager starts both networks in its first frame; ten frames show that the wait
    // does not simply run out.
    w.Step(10);
    EXPECT_EQ(admob.log.Count("Initialize"), 0);
    EXPECT_EQ(max.log.Count("InitializeSdk"), 0);
    EXPECT_FALSE(m->bannerView);
    EXPECT_FALSE(m->networksStarted());

    MyAdsManager::ConsentAnswered();
    MyAdsManager::ConsentAnswered();  // a second answer starts nothing more
    // No frame is stepped after the answer, so the networks have to start inside ConsentAnswered
    // itself.
    EXPECT_EQ(admob.log.Count("Initialize"), 1);
    EXPECT_EQ(max.log.Count("InitializeSdk"), 1);
}

TEST_F(StartupTest, AnAnswerBeforeTheManagerStartedLetsItStartAtOnce) {
    w.EmptyScene();
    auto* mgr = GameObject::Create("AdsManager")->AddComponent<MyAdsManager>();
    mgr->waitForConsent = true;
    // The flag is set before the first frame and the answer comes before the manager has started.
    // The answer has to be remembered, since nothing repeats it later and the manager would
    // otherwise wait for good.
    MyAdsManager::ConsentAnswered();  // the consent script's Start ran first
    w.Step();
    EXPECT_EQ(admob.log.Count("Initialize"), 1);
}

// ---------------------------------------------------------------- single instance

TEST_F(StartupTest, ASecondSceneWithAManagerKeepsTheFirstAndStartsOnce) {
    // Returns a scene builder whose manager carries the given key, so the key tells later which of
    // the two managers survived. The captured pointer stays valid because the callers pass string
    // literals.
    auto build = [](const char* key) {
        return [key]() {
            auto* mgr = GameObject::Create("AdsManager")->AddComponent<MyAdsManager>();
            mgr->MaxSdkKey = key;
        };
    };
    w.engine.RegisterScene("First", build("first"));
    w.engine.RegisterScene("Second", build("second"));
    w.Load("First");
    MyAdsManager* first = MyAdsManager::Instance();
    ASSERT_NE(first, nullptr);
    w.Step();
    w.Load("Second");
    // Several frames give the second manager time to disappear, and would also let it start the
    // networks again if it were not stopped.
    w.Step(3);
    auto all = w.engine.FindObjectsOfType<MyAdsManager>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(MyAdsManager::Instance(), first);
    EXPECT_EQ(first->MaxSdkKey, "first");
    EXPECT_EQ(admob.log.Count("Initialize"), 1);
    EXPECT_EQ(max.log.Count("InitializeSdk"), 1);
    EXPECT_EQ(max.sdkKey, "first");
}

TEST_F(StartupTest, InstanceSearchesTheLoadedScenesWhenNoneIsRegistered) {
    w.EmptyScene();
    EXPECT_EQ(MyAdsManager::Instance(), nullptr);
    auto* mgr = GameObject::Create("AdsManager")->AddComponent<MyAdsManager>();
    // Clearing the registered pointer forces Instance() to search; the check on `instance` below
    // shows that what it finds is stored for the next call.
    MyAdsManager::instance = nullptr;  // as if nothing had registered yet
    EXPECT_EQ(MyAdsManager::Instance(), mgr);
    EXPECT_EQ(MyAdsManager::instance.get(), mgr);
    w.EmptyScene("Other");
    EXPECT_EQ(MyAdsManager::Instance(), mgr);  // kept alive across the load
    Destroy(&mgr->gameObject());
    w.Step();
    // A destroyed manager must read as null and not as a stale pointer.
    EXPECT_EQ(MyAdsManager::Instance(), nullptr);
}

// ---------------------------------------------------------------- the debug log

TEST_F(StartupTest, WithDebugLogOffTheOnlyLineIsMaxSdkInitialized) {
    StartBoth();
    m->InitializeApplovinRewardedInterstitial();
    m->InitializeMRecAds();
    // Every notification is raised on every full-screen format, even a reward on the plain
    // interstitial, so a log line that ignores the debug flag shows up whichever handler writes
    // it.
    for (auto* f : {&max.Interstitial, &max.Rewarded, &max.RewardedInterstitial}) {
        f->OnAdLoadedEvent.Raise("u", Info());
        f->OnAdLoadFailedEvent.Raise("u", Error());
        f->OnAdDisplayFailedEvent.Raise("u", Error(), Info());
        f->OnAdDisplayedEvent.Raise("u", Info());
        f->OnAdClickedEvent.Raise("u", Info());
        f->OnAdHiddenEvent.Raise("u", Info());
        f->OnAdReceivedRewardEvent.Raise("u", max::Reward{"coins", 5}, Info());
        f->OnAdRevenuePaidEvent.Raise("u", Info());
    }
    for (auto* v : {&max.Banner, &max.MRec}) {
        v->OnAdLoadedEvent.Raise("u", Info());
        v->OnAdLoadFailedEvent.Raise("u", Error());
        v->OnAdClickedEvent.Raise("u", Info());
        v->OnAdRevenuePaidEvent.Raise("u", Info());
    }
    interstitial()->OnAdFailedToShow.Raise(admob::AdError{});
    rewarded()->OnAdFailedToShow.Raise(admob::AdError{});
    // Lets work that the notifications put off, such as the reward's half-second delay, run as
    // well; it has to stay silent too.
    w.StepSeconds(70);
    ASSERT_EQ(w.log.entries.size(), 1u);
    EXPECT_EQ(w.log.entries[0].text, "MAX SDK Initialized");
    EXPECT_EQ(w.log.entries[0].level, LogLevel::Info);
}

TEST_F(StartupTest, WithDebugLogOnEachNotificationWritesItsLine) {
    StartBoth([](MyAdsManager& m) { m.isDebugLog = true; });
    m->InitializeApplovinRewardedInterstitial();
    m->InitializeMRecAds();
    struct Case {
        std::function<void()> raise;
        const char* line;
    };
    // No error code is named for -7, so the log line has to fall back to the number.
    const max::ErrorCode unnamed = static_cast<max::ErrorCode>(-7);
    auto& I = max.Interstitial;
    auto& R = max.Rewarded;
    auto& RI = max.RewardedInterstitial;
    std::vector<Case> cases = {
        {[&] { I.OnAdDisplayFailedEvent.Raise("u", Error(max::ErrorCode::AdDisplayFailed), Info()); },
         "Interstitial failed to display with error code: AdDisplayFailed"},
        {[&] { I.OnAdHiddenEvent.Raise("u", Info()); }, "Interstitial dismissed"},
        {[&] { I.OnAdRevenuePaidEvent.Raise("u", Info()); }, "Interstitial revenue paid"},
        {[&] { R.OnAdLoadedEvent.Raise("u", Info()); }, "Rewarded ad loaded"},
        {[&] { R.OnAdLoadFailedEvent.Raise("u", Error(unnamed)); }, "Rewarded ad failed to load with error code: -7"},
        {[&] { R.OnAdDisplayFailedEvent.Raise("u", Error(max::ErrorCode::NoFill), Info()); },
         "Rewarded ad failed to display with error code: NoFill"},
        {[&] { R.OnAdDisplayedEvent.Raise("u", Info()); }, "Rewarded ad displayed"},
        {[&] { R.OnAdClickedEvent.Raise("u", Info()); }, "Rewarded ad clicked"},
        {[&] { R.OnAdHiddenEvent.Raise("u", Info()); }, "Rewarded ad dismissed"},
        {[&] { R.OnAdReceivedRewardEvent.Raise("u", max::Reward{}, Info()); }, "Rewarded ad received reward"},
        {[&] { R.OnAdRevenuePaidEvent.Raise("u", Info()); }, "Rewarded ad revenue paid"},
        {[&] { RI.OnAdLoadedEvent.Raise("u", Info()); }, "Rewarded interstitial ad loaded"},
        {[&] { RI.OnAdLoadFailedEvent.Raise("u", Error(max::ErrorCode::NetworkTimeout)); },
         "Rewarded interstitial ad failed to load with error code: NetworkTimeout"},
        {[&] { RI.OnAdDisplayFailedEvent.Raise("u", Error(max::ErrorCode::Unspecified), Info()); },
         "Rewarded interstitial ad failed to display with error code: Unspecified"},
        {[&] { RI.OnAdDisplayedEvent.Raise("u", Info()); }, "Rewarded interstitial ad displayed"},
        {[&] { RI.OnAdClickedEvent.Raise("u", Info()); }, "Rewarded interstitial ad clicked"},
        {[&] { RI.OnAdHiddenEvent.Raise("u", Info()); }, "Rewarded interstitial ad dismissed"},
        {[&] { RI.OnAdReceivedRewardEvent.Raise("u", max::Reward{}, Info()); },
         "Rewarded interstitial ad received reward"},
        {[&] { RI.OnAdRevenuePaidEvent.Raise("u", Info()); }, "Rewarded interstitial ad revenue paid"},
        {[&] { max.Banner.OnAdLoadedEvent.Raise("u", Info()); }, "Banner ad loaded"},
        {[&] { max.Banner.OnAdLoadFailedEvent.Raise("u", Error(max::ErrorCode::NoNetwork)); },
         "Banner ad failed to load with error code: NoNetwork"},
        {[&] { max.Banner.OnAdClickedEvent.Raise("u", Info()); }, "Banner ad clicked"},
        {[&] { max.Banner.OnAdRevenuePaidEvent.Raise("u", Info()); }, "Banner ad revenue paid"},
        {[&] { max.MRec.OnAdLoadedEvent.Raise("u", Info()); }, "MRec ad loaded"},
        {[&] { max.MRec.OnAdLoadFailedEvent.Raise("u", Error(unnamed)); },
         "MRec ad failed to load with error code: -7"},
        {[&] { max.MRec.OnAdClickedEvent.Raise("u", Info()); }, "MRec ad clicked"},
        {[&] { max.MRec.OnAdRevenuePaidEvent.Raise("u", Info()); }, "MRec ad revenue paid"},
    };
    for (auto& c : cases) {
        // Emptying the log before each raise drops the start-up line and the earlier cases, so a
        // size of 1 means that this notification wrote exactly one line.
        w.log.entries.clear();
        c.raise();
        ASSERT_EQ(w.log.entries.size(), 1u) << c.line;
        EXPECT_EQ(w.log.entries[0].text, c.line);
    }
    // The interstitial's load notifications write nothing even then.
    w.log.entries.clear();
    I.OnAdLoadedEvent.Raise("u", Info());
    I.OnAdLoadFailedEvent.Raise("u", Error());
    EXPECT_TRUE(w.log.entries.empty());
}

// Checks both directions: a code turns into text and the same text turns back into the code. Codes
// without a name pass through as decimal numbers, so -7 becomes "-7" and then -7 again.
TEST_F(StartupTest, ErrorCodesReadAsNamesOrNumbers) {
    struct Case {
        max::ErrorCode code;
        const char* text;
    };
    for (auto c : std::vector<Case>{{max::ErrorCode::NoFill, "NoFill"},
                                    {max::ErrorCode::AdLoadFailed, "AdLoadFailed"},
                                    {max::ErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
                                    {static_cast<max::ErrorCode>(-7), "-7"},
                                    {static_cast<max::ErrorCode>(0), "0"}}) {
        EXPECT_EQ(max::ErrorCodeName(c.code), c.text);
        max::ErrorCode back{};
        ASSERT_TRUE(max::ErrorCodeFromName(c.text, back)) << c.text;
        EXPECT_EQ(back, c.code);
    }
    // A failed parse must leave the output argument alone. The bad inputs are an empty text, a
    // name in the wrong case, a number with trailing letters and a sign without digits.
    max::ErrorCode untouched = max::ErrorCode::NoFill;
    for (const char* bad : {"", "nofill", "12x", "-"}) EXPECT_FALSE(max::ErrorCodeFromName(bad, untouched)) << bad;
    EXPECT_EQ(untouched, max::ErrorCode::NoFill);
}

TEST_F(StartupTest, WithoutNetworksTheManagerSaysSoOnceAndEveryRequestIsHarmless) {
    // Has to come before StartManager, so that the manager finds no network when it starts.
    AdNetworks::Clear();
    StartManager();
    // One line covers both missing networks.
    EXPECT_EQ(w.log.Count("not installed"), 1);
    m->ShowInterstitialAds();
    m->ShowRewardedVideos();
    m->ShowBanner();
    m->HideBanner();
    m->ToggleMRecVisibility();
    EXPECT_FALSE(m->isRewardedAvailable());
    // Asking for a full-screen ad that can never open, and so never close, must not leave the
    // game's sound paused.
    EXPECT_TRUE(AudioPlaying());
}

}  // namespace
