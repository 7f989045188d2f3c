/*
 * Brings up AdMob and MAX once and runs their ads, with MAX standing in when AdMob has no banner.
 * Start and ConsentAnswered both lead to StartNetworks, and each network's initialised event then
 * creates its ad formats. AdMob's ad objects raise the manager's own events, whose hooks keep the
 * loaded and available flags that later calls depend on. A full-screen AdMob ad silences the game
 * and stamps the time before it shows; its closing or failure restores the sound and leads to a
 * new load. Update follows the save's RemoveAds and the banner place each scene wants.
 */
#include "ads/MyAdsManager.h"

#include "ads/BannerSlot.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/scene/Audio.h"
#include "state/SaveData.h"

// Start-up, the single-instance rule, banners and the AdMob formats. The MAX
// full-screen formats and reward delivery are in MyAdsManagerMax.cpp.
namespace pz {

// Looks for a manager in the scene when none is registered yet, so a caller may ask before Awake
// has run. The result is null if the scene has none.
MyAdsManager* MyAdsManager::Instance() {
    if (!instance) {
        if (auto* found = FindObjectOfType<MyAdsManager>()) {
            instance = found;
            DontDestroyOnLoad(&found->gameObject());
        }
    }
    return instance.get();
}

void MyAdsManager::Awake() {
    // A copy in a scene loaded again removes itself: the first manager's settings stay.
    if (KeepFirstInstance(instance, *this)) WireAdMobHooks();
}

// The hooks sit on the manager's events, not on the ad objects, and are added once. Replacing a
// banner or interstitial therefore doesn't make a handler run twice.
void MyAdsManager::WireAdMobHooks() {
    OnBannerAdLoadEvent.Add([this] { OnAdmobBannerAdLoaded(); });
    OnBannerAdFailToLoadEvent.Add([this] { OnAdmobBannerAdFailToLoad(); });
    OnInterstitialClosedEvent.Add([this] { OnInterstitialClosed(); });
    OnRewardedLoadedEvent.Add([this] { OnRewardedLoaded(); });
    OnUserEarnedRewardEvent.Add([this] { OnRewardEarned(); });
    OnRewardedClosedEvent.Add([this] { OnRewardClosed(); });
}

void MyAdsManager::Start() {
    // Start and the consent answer may come in either order. Each records that it happened, and
    // the later one starts the networks; a manager that is not the registered instance starts
    // nothing.
    if (instance.get() != this || startedUp_) return;
    startedUp_ = true;
    if (!waitForConsent || consentAnswered_) StartNetworks();
    else LogDebug("Ads wait for the consent answer");
}

void MyAdsManager::ConsentAnswered() {
    MyAdsManager* m = Instance();
    if (!m || m->consentAnswered_) return;
    m->consentAnswered_ = true;
    if (m->startedUp_) m->StartNetworks();
}

void MyAdsManager::Update() {
    // The flag makes the removal happen once, though the save is looked at on each frame until
    // then.
    if (!bannersRemoved_ && SaveData::Instance().RemoveAds) RemoveBanners();
    if (networksStarted_ && !bannersRemoved_) FollowSceneBannerSlot();
}

void MyAdsManager::FollowSceneBannerSlot() {
    std::string scene = SceneManager::ActiveSceneName();
    if (scene == bannerScene_) return;  // looked at once per scene
    bannerScene_ = scene;
    // Kept before the first move overwrites AdmobBannerPosition. If the configured place is Top
    // and one scene's slot asks for Bottom, the next scene without a slot goes back to Top.
    if (!configuredBannerPosition_) configuredBannerPosition_ = AdmobBannerPosition;
    BannerSlot* slot = FindObjectOfType<BannerSlot>();
    admob::AdPosition want = slot ? slot->position : *configuredBannerPosition_;
    if (want == AdmobBannerPosition) return;
    LogDebug(std::string("Banner moves to ") + admob::AdPositionName(want) + " for " + scene);
    AdmobBannerPosition = want;
    // A banner view keeps its place: a new one is asked for where the scene wants it.
    if (bannerView) RequestBannerView();
}

void MyAdsManager::RemoveBanners() {
    // Must be set before the calls below: HideApplovinBanner() returns early while AdMob's banner
    // counts as loaded, unless this flag is set. It also stops later requests for a banner.
    bannersRemoved_ = true;
    LogDebug("No ads: the banners go");
    DestroyBannerAd();
    HideApplovinBanner();
}

void MyAdsManager::StartNetworks() {
    if (networksStarted_) return;
    networksStarted_ = true;
    // Has to come before either network starts, since the ad objects are created with these ids.
    if (adsType == AdsType::TestAds) AssignTestUnitIds();
    admob_ = AdNetworks::AdMob();
    max_ = AdNetworks::Max();
    // One absent network doesn't stop the other: each block below runs only for the network that
    // is there.
    if (!admob_ || !max_) Debug::LogWarning("MyAdsManager: an ad network is not installed; its ads are off");

    if (admob_) {
        admob_->SetAppPauseOnBackground(true);
        admob::IMobileAds* network = admob_;
        // The callback may outlive this manager, so it carries a Ref that can be tested later
        // rather than a bare this.
        Ref<MyAdsManager> self(this);
        admob_->Initialize([network, self](const admob::InitializationStatus& status) {
            HandleInitCompleteAction(*network, self, status);
        });
    }
    if (max_) {
        // Subscribed before InitializeSdk(), so the event that creates the MAX formats can't be
        // missed. The key and the privacy settings also go in ahead of that call.
        Subscribe(max_->OnSdkInitializedEvent, [this](const max::SdkConfiguration&) { OnMaxSdkInitialized(); });
        max_->SetSdkKey(MaxSdkKey);
        max_->SetUserId("USER_ID");
        TellMaxPrivacy();
        max_->InitializeSdk();
    }
}

void MyAdsManager::OnDestroy() {
    // Leave the process-wide MAX notifications, unless that network was
    // replaced meanwhile (then the old one and its lists are gone).
    if (max_ && AdNetworks::Max() == max_)
        for (auto& leave : unsubscribers_) leave();
    unsubscribers_.clear();
}

void MyAdsManager::AssignTestUnitIds() {
    AdmobBannerId = kTestBannerId;
    AdmobInterstitialID = kTestInterstitialId;
    AdmobRVId = kTestRewardedId;
    InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
    RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
}

void MyAdsManager::HandleInitCompleteAction(admob::IMobileAds& admob, Ref<MyAdsManager> manager,
                                            const admob::InitializationStatus&) {
    // Possibly on AdMob's thread: touch no state here, only queue the follow-up.
    admob.RunOnGameThread([manager] {
        // The queued step can run after the manager is destroyed; then the Ref gives null and no
        // ads are requested.
        if (MyAdsManager* m = manager.get()) m->OnAdMobInitialized();
    });
}

void MyAdsManager::OnAdMobInitialized() {
    RequestInterstitialAds();
    InitializeRewardedAd();
    RequestBannerView();
}

void MyAdsManager::OnMaxSdkInitialized() {
    Debug::Log("MAX SDK Initialized");
    InitializeApplovinInterstitial();
    InitializeApplovinRewarded();
    InitializeApplovinBanner();
}

// ---------------------------------------------------------------- AdMob

admob::AdRequest MyAdsManager::CreateAdRequest() const {
    admob::AdRequest request;
    if (adsType == AdsType::TestAds) request.keyword = kTestKeyword;
    request.privacy = Privacy();
    return request;
}

// Replaces the banner view with a new one at the current AdmobBannerPosition. The handlers are
// added before LoadAd(), so that even an immediate result reaches them.
void MyAdsManager::RequestBannerView() {
    if (!admob_ || bannersRemoved_ || SaveData::Instance().RemoveAds) return;
    DestroyBannerAd();
    bannerView = admob_->CreateBannerView(AdmobBannerId, admob::AdSize::Banner(), AdmobBannerPosition);
    if (!bannerView) return;
    bannerView->OnAdLoaded.Add([this] { OnBannerAdLoadEvent.Raise(); });
    bannerView->OnAdFailedToLoad.Add([this](const admob::AdError&) { OnBannerAdFailToLoadEvent.Raise(); });
    bannerView->LoadAd(CreateAdRequest());
}

void MyAdsManager::ShowBanner() {
    if (bannerView && isAdmobBannerLoaded) bannerView->Show();
    else ShowApplovinBanner();
}

void MyAdsManager::HideBanner() {
    if (bannerView && isAdmobBannerLoaded) bannerView->Hide();
    else HideApplovinBanner();
}

void MyAdsManager::DestroyBannerAd() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

// Each interstitial gets a fresh object and the old one is destroyed first, unlike the rewarded
// ad, whose one object is loaded again and again.
void MyAdsManager::RequestInterstitialAds() {
    if (!admob_) return;
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    interstitialAd = admob_->CreateInterstitialAd(AdmobInterstitialID);
    if (!interstitialAd) return;
    interstitialAd->OnAdClosed.Add([this] { OnInterstitialClosedEvent.Raise(); });
    interstitialAd->OnAdFailedToShow.Add([this](const admob::AdError&) { OnAdmobInterstitialFailedToShow(); });
    interstitialAd->LoadAd(CreateAdRequest());
}

void MyAdsManager::ShowInterstitial() {
    if (interstitialAd && interstitialAd->IsLoaded()) {
        // The pause and the time stamp come before Show(). If the failure handler ran inside
        // Show(), doing them afterwards would silence the game again and bring back the stamp it
        // had just withdrawn.
        PauseGameAudio();
        NoteFullScreenShown();
        interstitialAd->Show();
    } else {
        // Nothing is shown on this call; the new request serves a later one.
        RequestInterstitialAds();
    }
}

void MyAdsManager::InitializeRewardedAd() {
    if (!admob_) return;
    rewardedAd = admob_->CreateRewardedAd(AdmobRVId);
    if (!rewardedAd) return;
    rewardedAd->OnAdLoaded.Add([this] { OnRewardedLoadedEvent.Raise(); });
    rewardedAd->OnAdClosed.Add([this] { OnRewardedClosedEvent.Raise(); });
    rewardedAd->OnUserEarnedReward.Add([this](const admob::Reward&) { OnUserEarnedRewardEvent.Raise(); });
    rewardedAd->OnAdFailedToShow.Add([this](const admob::AdError&) { OnAdmobRewardedFailedToShow(); });
    RequestRewardedAd();
}

void MyAdsManager::RequestRewardedAd() {
    if (!rewardedAd) return;
    // Cleared before the load, so the ad counts as available again only when OnRewardedLoaded()
    // reports it.
    isAdmobRewardedAvailable = false;
    rewardedAd->LoadAd(CreateAdRequest());
}

void MyAdsManager::ShowAdmobRewardedVideo() {
    if (rewardedAd && isAdmobRewardedAvailable) {
        // Showing uses the ad up: until the reload reports loaded, a second
        // tap finds nothing here and the game shows its no-video notice.
        isAdmobRewardedAvailable = false;
        PauseGameAudio();
        NoteFullScreenShown();
        // Cleared for each showing, so an earlier reward can't hide that this video was closed
        // early.
        rewardEarned_ = false;
        rewardedAd->Show();
    } else {
        RequestRewardedAd();
    }
}

void MyAdsManager::OnAdmobBannerAdLoaded() { isAdmobBannerLoaded = true; }

void MyAdsManager::OnAdmobBannerAdFailToLoad() {
    // Cleared first, because ShowApplovinBanner() does nothing while AdMob's banner counts as
    // loaded.
    isAdmobBannerLoaded = false;
    ShowApplovinBanner();
}

void MyAdsManager::OnInterstitialClosed() {
    RequestInterstitialAds();
    ResumeGameAudio();
}

void MyAdsManager::OnRewardedLoaded() { isAdmobRewardedAvailable = true; }

void MyAdsManager::OnRewardEarned() {
    // Set at once, though the reward itself follows half a second later. If the video is earned at
    // 10.0 s and closed at 10.2 s, RewardedVideoGone() already sees the flag and raises no
    // early-close event, and GiveReward() runs at 10.5 s.
    rewardEarned_ = true;
    Invoke([this] { GiveReward(); }, 0.5f);
}

void MyAdsManager::OnRewardClosed() {
    RewardedVideoGone();
    Invoke([this] { RequestRewardedAd(); }, 1.0f);
    ResumeGameAudio();
}

// Without these the game would stay silent after an ad that never appeared.
void MyAdsManager::OnAdmobInterstitialFailedToShow() {
    LogDebug("AdMob interstitial failed to show");
    ForgetFullScreenShown();
    RequestInterstitialAds();
    ResumeGameAudio();
}

void MyAdsManager::OnAdmobRewardedFailedToShow() {
    LogDebug("AdMob rewarded ad failed to show");
    ForgetFullScreenShown();
    RequestRewardedAd();
    ResumeGameAudio();
}

// ---------------------------------------------------------------- MAX banner and MREC

void MyAdsManager::InitializeApplovinBanner() {
    if (!max_) return;
    TellMaxPrivacy();
    Subscribe(max_->Banner.OnAdLoadedEvent, [this](const std::string&, const max::AdInfo&) {
        LogDebug("Banner ad loaded");
    });
    Subscribe(max_->Banner.OnAdLoadFailedEvent, [this](const std::string&, const max::ErrorInfo& e) {
        LogDebug("Banner ad failed to load with error code: " + max::ErrorCodeName(e.Code));
    });
    Subscribe(max_->Banner.OnAdClickedEvent, [this](const std::string&, const max::AdInfo&) {
        LogDebug("Banner ad clicked");
    });
    Subscribe(max_->Banner.OnAdRevenuePaidEvent, [this](const std::string&, const max::AdInfo&) {
        LogDebug("Banner ad revenue paid");
    });
    max_->CreateBanner(BannerAdUnitId, applovinBannerPosition);
    max_->SetBannerBackgroundColor(BannerAdUnitId, Color(0, 0, 0, 0));
    applovinBannerCreated_ = true;
    // Makes good a request that came before the banner existed. ShowApplovinBanner() checks its
    // conditions again, so nothing appears if AdMob's banner has loaded or the banners were
    // removed meanwhile.
    if (applovinBannerWanted_) {
        applovinBannerWanted_ = false;
        ShowApplovinBanner();
    }
}

void MyAdsManager::ShowApplovinBanner() {
    if (isAdmobBannerLoaded || isBannerShowing || bannersRemoved_ || SaveData::Instance().RemoveAds) return;
    // AdMob's banner can fail before MAX has made its own: there is nothing to
    // show yet, so the banner is shown as soon as MAX has made it.
    if (!applovinBannerCreated_) {
        applovinBannerWanted_ = true;
        return;
    }
    isBannerShowing = true;
    max_->ShowBanner(BannerAdUnitId);
}

void MyAdsManager::HideApplovinBanner() {
    if (isAdmobBannerLoaded && !bannersRemoved_) return;
    // Also withdraws a request still waiting for MAX's banner, which would otherwise appear after
    // it was hidden.
    applovinBannerWanted_ = false;
    if (!isBannerShowing) return;
    isBannerShowing = false;
    max_->HideBanner(BannerAdUnitId);
}

void MyAdsManager::InitializeMRecAds() {
    if (!max_) return;
    TellMaxPrivacy();
    Subscribe(max_->MRec.OnAdLoadedEvent, [this](const std::string&, const max::AdInfo&) {
        LogDebug("MRec ad loaded");
    });
    Subscribe(max_->MRec.OnAdLoadFailedEvent, [this](const std::string&, const max::ErrorInfo& e) {
        LogDebug("MRec ad failed to load with error code: " + max::ErrorCodeName(e.Code));
    });
    Subscribe(max_->MRec.OnAdClickedEvent, [this](const std::string&, const max::AdInfo&) {
        LogDebug("MRec ad clicked");
    });
    Subscribe(max_->MRec.OnAdRevenuePaidEvent, [this](const std::string&, const max::AdInfo&) {
        LogDebug("MRec ad revenue paid");
    });
    max_->CreateMRec(MRecAdUnitId, max::AdViewPosition::BottomCenter);
}

void MyAdsManager::ToggleMRecVisibility() {
    if (max_) {
        if (isMRecShowing) max_->HideMRec(MRecAdUnitId);
        else max_->ShowMRec(MRecAdUnitId);
    }
    isMRecShowing = !isMRecShowing;
}

// ---------------------------------------------------------------- helpers

AdPrivacy MyAdsManager::Privacy() {
    // A child-directed request is never personalised: the consent answer only
    // decides whether the dialog asks again.
    return AdPrivacy{};
}

bool MyAdsManager::insideFullScreenCap() const {
    // With a cap of 60 and an ad stamped at 100, the answer is true at 159 and false at 160. With
    // no ad stamped yet it is false.
    return fullScreenAdCapSeconds > 0 && lastFullScreenAt_ &&
           Time::unscaledTime() - *lastFullScreenAt_ < fullScreenAdCapSeconds;
}

void MyAdsManager::RewardedVideoGone() {
    if (!rewardEarned_) onRewardedVideoClosedEarlyEvent.Raise();
}

void MyAdsManager::NoteFullScreenShown() {
    // The previous stamp is kept for one step back. With ads stamped at 100 and 200, a failure of
    // the second makes ForgetFullScreenShown() return to 100, so an ad nobody saw doesn't count
    // towards the cap.
    earlierFullScreenAt_ = lastFullScreenAt_;
    lastFullScreenAt_ = Time::unscaledTime();
}

void MyAdsManager::ForgetFullScreenShown() { lastFullScreenAt_ = earlierFullScreenAt_; }

void MyAdsManager::TellMaxPrivacy() {
    AdPrivacy now = Privacy();
    // MAX is told only when the settings differ from those last sent, so callers may call this
    // before each step that needs it.
    if (!max_ || maxPrivacy_ == now) return;
    maxPrivacy_ = now;
    max_->SetPrivacy(now);
}

void MyAdsManager::LogDebug(const std::string& text) const {
    if (isDebugLog) Debug::Log(text);
}

void MyAdsManager::PauseGameAudio() {
    AudioListener::SetPause(true);
    AudioListener::SetVolume(0);
}

void MyAdsManager::ResumeGameAudio() {
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
}

}  // namespace pz
