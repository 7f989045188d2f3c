#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdMob.h"
#include "platform/ads/AppLovinMax.h"
#include "platform/core/Component.h"

namespace pz {

enum class AdsType : int32_t {
    TestAds = 0,  // start-up puts in the networks' test units
    LiveAds = 1,  // the configured units as they are
};

// The one component through which the game talks to both ad networks: AdMob
// first, AppLovin MAX as the fallback. Lives in the first scene, survives every
// scene load and exists once per process.
class MyAdsManager : public Component {
public:
    using actionRewardedCompleted = std::function<void()>;
    // An ordered list of parameterless callbacks: the same kind of event as the
    // networks' notifications and the reward event.
    using Hook = AdEvent<>;

    // Reward delivery to the game; listeners are called in subscription order.
    AdEvent<> onRewardedVideoAdCompletedEvent;
    // A rewarded video closed before its end: nothing is earned, and the game
    // says so.
    AdEvent<> onRewardedVideoClosedEarlyEvent;

    inline static Ref<MyAdsManager> instance;
    // The live manager, searching the loaded scenes when none is registered.
    static MyAdsManager* Instance();

    // --- set with the scene
    AdsType adsType = AdsType::TestAds;
    admob::AdPosition AdmobBannerPosition = admob::AdPosition::Top;
    std::string AdmobBannerId;
    std::string AdmobInterstitialID;
    std::string AdmobRVId;
    max::BannerPosition applovinBannerPosition = max::BannerPosition::TopCenter;
    std::string MaxSdkKey = "ENTER_MAX_SDK_KEY_HERE";
    std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
    std::string RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    bool isDebugLog = false;
    // At least this many real seconds between two full-screen ads the game
    // asks for; 0 shows every one asked for. Rewarded videos the child asks
    // for are never held back, but they count as the latest full-screen ad.
    double fullScreenAdCapSeconds = 90;
    // Nothing is asked of the networks until the consent dialog has an
    // answer (ConsentAnswered). The game's first scene sets it; a manager made
    // on its own (tests) starts at once.
    bool waitForConsent = false;

    // --- state
    bool isAdmobBannerLoaded = false;
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    int32_t rewardedInterstitialRetryAttempt = 0;
    std::unique_ptr<admob::IBannerView> bannerView;
    std::unique_ptr<admob::IInterstitialAd> interstitialAd;
    std::unique_ptr<admob::IRewardedAd> rewardedAd;

    // --- AdMob notification hooks. The manager adds its own handler to each
    // when it is created (OnBannerAdLoadEvent -> OnAdmobBannerAdLoaded and so
    // on); further listeners may be added.
    Hook OnBannerAdLoadEvent;
    Hook OnBannerAdFailToLoadEvent;
    Hook OnInterstitialClosedEvent;
    Hook OnRewardedLoadedEvent;
    Hook OnUserEarnedRewardEvent;
    Hook OnRewardedClosedEvent;

    bool isAdmobRewardedAvailable = false;

    // --- lifecycle
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The consent dialog was answered (either way) or had been answered at an
    // earlier launch: the networks may start.
    static void ConsentAnswered();
    bool networksStarted() const { return networksStarted_; }
    // Whether a game-requested full-screen ad would be held back now.
    bool insideFullScreenCap() const;

    // --- used by the game
    void ShowInterstitialAds();
    void ShowRewardedVideos();
    bool isRewardedAvailable() const;

    // --- AdMob
    void RequestBannerView();
    admob::AdRequest CreateAdRequest() const;
    void ShowBanner();
    void HideBanner();
    void DestroyBannerAd();
    void RequestInterstitialAds();
    void ShowInterstitial();
    void InitializeRewardedAd();
    void RequestRewardedAd();
    void ShowAdmobRewardedVideo();
    // AdMob finished starting; may be called on the network's own thread, so it
    // only hands the follow-up to the game thread.
    static void HandleInitCompleteAction(admob::IMobileAds& admob, Ref<MyAdsManager> manager,
                                         const admob::InitializationStatus& status);
    // Hook handlers.
    void OnAdmobBannerAdLoaded();
    void OnAdmobBannerAdFailToLoad();
    void OnInterstitialClosed();
    void OnRewardedLoaded();
    void OnRewardEarned();
    void OnRewardClosed();
    // A full-screen AdMob ad that could not be shown: audio back and a fresh load.
    void OnAdmobInterstitialFailedToShow();
    void OnAdmobRewardedFailedToShow();

    // --- MAX banner and MREC
    void InitializeApplovinBanner();
    void ShowApplovinBanner();
    void HideApplovinBanner();
    void InitializeMRecAds();
    void ToggleMRecVisibility();

    // --- MAX full-screen formats and reward delivery
    void InitializeApplovinInterstitial();
    void LoadApplovinInterstitial();
    void ShowApplovinInterstitial();
    void InitializeApplovinRewarded();
    void LoadApplovinRewarded();
    bool IsApplovinRewardedReady() const;
    void ShowApplovinRewarded();
    void InitializeApplovinRewardedInterstitial();
    void LoadApplovinRewardedInterstitial();
    void ShowRewardedInterstitialAd();
    void GiveReward();

    // MAX notification handlers.
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const max::AdInfo& info);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const max::ErrorInfo& error);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const max::ErrorInfo& error, const max::AdInfo& info);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const max::AdInfo& info);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const max::AdInfo& info);

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const max::AdInfo& info);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const max::ErrorInfo& error);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const max::ErrorInfo& error, const max::AdInfo& info);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const max::AdInfo& info);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const max::AdInfo& info);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const max::AdInfo& info);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const max::Reward& reward, const max::AdInfo& info);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const max::AdInfo& info);

    void OnRewardedInterstitialAdLoadedEvent(const std::string& adUnitId, const max::AdInfo& info);
    void OnRewardedInterstitialAdFailedEvent(const std::string& adUnitId, const max::ErrorInfo& error);
    void OnRewardedInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const max::ErrorInfo& error,
                                                      const max::AdInfo& info);
    void OnRewardedInterstitialAdDisplayedEvent(const std::string& adUnitId, const max::AdInfo& info);
    void OnRewardedInterstitialAdClickedEvent(const std::string& adUnitId, const max::AdInfo& info);
    void OnRewardedInterstitialAdDismissedEvent(const std::string& adUnitId, const max::AdInfo& info);
    void OnRewardedInterstitialAdReceivedRewardEvent(const std::string& adUnitId, const max::Reward& reward,
                                                     const max::AdInfo& info);
    void OnRewardedInterstitialAdRevenuePaidEvent(const std::string& adUnitId, const max::AdInfo& info);

    // Sample keyword every test-mode AdMob request carries.
    static constexpr const char* kTestKeyword = "pizza-chef-test-ad";
    // Test-mode AdMob units, published by the network.
    static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";

private:
    void WireAdMobHooks();
    void StartNetworks();
    // Every full-screen ad that goes up starts the cap's clock.
    void NoteFullScreenShown();
    // One that then failed to show does not count.
    void ForgetFullScreenShown();
    // "No ads" takes the banners away at once and keeps them away.
    void RemoveBanners();
    void AssignTestUnitIds();
    // Child-directed and never personalised, whatever the consent answer.
    static AdPrivacy Privacy();
    // Tells MAX the privacy flags before its next load, when they changed.
    void TellMaxPrivacy();
    void OnAdMobInitialized();
    void OnMaxSdkInitialized();
    void LogDebug(const std::string& text) const;
    static void PauseGameAudio();
    static void ResumeGameAudio();
    // Back-off: 2^min(6, n) seconds of game time after the n-th failure.
    static float RetryDelay(int32_t attempt);
    template <class Event, class Fn> void Subscribe(Event& event, Fn fn);
    // Subscribes a member handler to a MAX notification.
    template <class... Args>
    void Handle(AdEvent<Args...>& event, void (MyAdsManager::*handler)(Args...)) {
        Subscribe(event, [this, handler](Args... args) { (this->*handler)(args...); });
    }

    admob::IMobileAds* admob_ = nullptr;
    max::IMaxSdk* max_ = nullptr;
    std::vector<std::function<void()>> unsubscribers_;
    bool startedUp_ = false;
    bool consentAnswered_ = false;
    bool rewardEarned_ = false;  // by the rewarded video on screen now
    // A rewarded video went away: without a reward, the game hears it was closed early.
    void RewardedVideoGone();
    bool networksStarted_ = false;
    bool bannersRemoved_ = false;
    std::optional<double> lastFullScreenAt_, earlierFullScreenAt_;  // real time
    // The banner goes where the active scene's BannerSlot says, else where configured.
    void FollowSceneBannerSlot();
    std::optional<admob::AdPosition> configuredBannerPosition_;
    std::string bannerScene_;
    std::optional<AdPrivacy> maxPrivacy_;  // what MAX was told last
    bool applovinBannerCreated_ = false;
    bool applovinBannerWanted_ = false;  // asked for before MAX had made it
};

template <class Event, class Fn> void MyAdsManager::Subscribe(Event& event, Fn fn) {
    auto token = event.Add(std::move(fn));
    unsubscribers_.push_back([&event, token] { event.Remove(token); });
}

}  // namespace pz
