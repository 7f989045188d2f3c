/*
 * Each MAX format runs the same loop: its Initialize method subscribes the handlers and asks for a
 * first load, a failed load schedules another after a growing delay, and an ad that was closed or
 * could not be displayed leads to the next load. Show requests go to AdMob when it has an ad and
 * otherwise to MAX, which stays silent unless one is ready. Interstitials and rewarded videos
 * pause the audio and start the full-screen clock before showing, so their closing and failure
 * handlers must restore the audio. Without max_ the Initialize, Load and Show methods for MAX do
 * nothing.
 */
#include <algorithm>

#include "ads/MyAdsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Audio.h"

// The MAX full-screen formats, their load-and-retry cycle, the choice between
// the two networks and the delivery of rewards to the game.
namespace pz {

namespace {
std::string Code(const max::ErrorInfo& e) { return max::ErrorCodeName(e.Code); }
}  // namespace

// Attempt 1 gives 2 s, attempt 3 gives 8 s, and from attempt 6 on it stays at 64 s. The clamp also
// keeps the shift defined, however long the failures go on.
float MyAdsManager::RetryDelay(int32_t attempt) { return float(1 << std::clamp(attempt, 0, 6)); }

// ---------------------------------------------------------------- network choice

void MyAdsManager::ShowInterstitialAds() {
    // The cap is checked before a network is chosen, so it holds back both alike. The log line
    // dereferences lastFullScreenAt_, so insideFullScreenCap() may be true only after a
    // full-screen time was recorded.
    if (insideFullScreenCap()) {
        LogDebug("Full-screen ad not shown: " + std::to_string(int(Time::unscaledTime() - *lastFullScreenAt_)) +
                 " s since the last one, at least " + std::to_string(int(fullScreenAdCapSeconds)) + " s between two");
        return;
    }
    if (interstitialAd && interstitialAd->IsLoaded()) {
        ShowInterstitial();
        return;
    }
    // AdMob has nothing to show, so MAX gets the chance now and AdMob is asked for an ad for a
    // later call. When MAX is not ready either, the request passes without an ad.
    ShowApplovinInterstitial();
    RequestInterstitialAds();
}

// Unlike the interstitial choice, this one trusts the flag isAdmobRewardedAvailable and does not
// look at the ad object. The flag must therefore be kept in step with what AdMob really holds.
void MyAdsManager::ShowRewardedVideos() {
    if (isAdmobRewardedAvailable) {
        ShowAdmobRewardedVideo();
        return;
    }
    ShowApplovinRewarded();
    RequestRewardedAd();
}

bool MyAdsManager::isRewardedAvailable() const { return isAdmobRewardedAvailable || IsApplovinRewardedReady(); }

void MyAdsManager::GiveReward() {
    // The listeners subscribed now; with none the reward is dropped.
    onRewardedVideoAdCompletedEvent.Raise();
}

// ---------------------------------------------------------------- interstitial

void MyAdsManager::InitializeApplovinInterstitial() {
    // The handlers are subscribed before the first load so that its outcome cannot be missed. Each
    // call adds them again, so call this once per manager; with doubled handlers one failed load
    // would schedule two retries.
    if (!max_) return;
    Handle(max_->Interstitial.OnAdLoadedEvent, &MyAdsManager::OnInterstitialLoadedEvent);
    Handle(max_->Interstitial.OnAdLoadFailedEvent, &MyAdsManager::OnInterstitialFailedEvent);
    Handle(max_->Interstitial.OnAdDisplayFailedEvent, &MyAdsManager::InterstitialFailedToDisplayEvent);
    Handle(max_->Interstitial.OnAdHiddenEvent, &MyAdsManager::OnInterstitialDismissedEvent);
    Handle(max_->Interstitial.OnAdRevenuePaidEvent, &MyAdsManager::OnInterstitialRevenuePaidEvent);
    LoadApplovinInterstitial();
}

void MyAdsManager::LoadApplovinInterstitial() {
    if (!max_) return;
    // Comes before the request, so that this load already runs under the current privacy flags.
    TellMaxPrivacy();
    max_->LoadInterstitial(InterstitialAdUnitId);
}

void MyAdsManager::ShowApplovinInterstitial() {
    if (!max_ || !max_->IsInterstitialReady(InterstitialAdUnitId)) return;
    // Audio and clock change before the ad is requested on screen, so a display failure reported
    // straight away finds both in place to be undone.
    PauseGameAudio();
    NoteFullScreenShown();
    max_->ShowInterstitial(InterstitialAdUnitId);
}

// A successful load ends the back-off, so the next failure waits 2 s again and not the longer
// delay reached before.
void MyAdsManager::OnInterstitialLoadedEvent(const std::string&, const max::AdInfo&) { interstitialRetryAttempt = 0; }

void MyAdsManager::OnInterstitialFailedEvent(const std::string&, const max::ErrorInfo&) {
    // Counted before the delay is worked out: the first failure passes 1 and waits 2 s, the second
    // waits 4 s.
    interstitialRetryAttempt++;
    Invoke([this] { LoadApplovinInterstitial(); }, RetryDelay(interstitialRetryAttempt));
}

void MyAdsManager::InterstitialFailedToDisplayEvent(const std::string&, const max::ErrorInfo& error,
                                                    const max::AdInfo&) {
    LogDebug("Interstitial failed to display with error code: " + Code(error));
    // ShowApplovinInterstitial() had already started the clock and paused the audio; both are
    // taken back here, or a failed ad would hold back the next one and leave the game silent.
    ForgetFullScreenShown();
    LoadApplovinInterstitial();
    ResumeGameAudio();
}

void MyAdsManager::OnInterstitialDismissedEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Interstitial dismissed");
    // A shown interstitial is used up, so its replacement is requested at once to be ready by the
    // next request.
    LoadApplovinInterstitial();
    ResumeGameAudio();
}

void MyAdsManager::OnInterstitialRevenuePaidEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Interstitial revenue paid");
}

// ---------------------------------------------------------------- rewarded video

void MyAdsManager::InitializeApplovinRewarded() {
    if (!max_) return;
    Handle(max_->Rewarded.OnAdLoadedEvent, &MyAdsManager::OnRewardedAdLoadedEvent);
    Handle(max_->Rewarded.OnAdLoadFailedEvent, &MyAdsManager::OnRewardedAdFailedEvent);
    Handle(max_->Rewarded.OnAdDisplayFailedEvent, &MyAdsManager::OnRewardedAdFailedToDisplayEvent);
    Handle(max_->Rewarded.OnAdDisplayedEvent, &MyAdsManager::OnRewardedAdDisplayedEvent);
    Handle(max_->Rewarded.OnAdClickedEvent, &MyAdsManager::OnRewardedAdClickedEvent);
    Handle(max_->Rewarded.OnAdHiddenEvent, &MyAdsManager::OnRewardedAdDismissedEvent);
    Handle(max_->Rewarded.OnAdReceivedRewardEvent, &MyAdsManager::OnRewardedAdReceivedRewardEvent);
    Handle(max_->Rewarded.OnAdRevenuePaidEvent, &MyAdsManager::OnRewardedAdRevenuePaidEvent);
    LoadApplovinRewarded();
}

void MyAdsManager::LoadApplovinRewarded() {
    if (!max_) return;
    TellMaxPrivacy();
    max_->LoadRewardedAd(RewardedAdUnitId);
}

// Also serves as the null check for ShowApplovinRewarded(), which uses max_ without testing it
// again.
bool MyAdsManager::IsApplovinRewardedReady() const { return max_ && max_->IsRewardedAdReady(RewardedAdUnitId); }

void MyAdsManager::ShowApplovinRewarded() {
    if (!IsApplovinRewardedReady()) return;
    PauseGameAudio();
    NoteFullScreenShown();
    // Cleared for every show, or a reward earned in an earlier video would make this one look
    // completed.
    rewardEarned_ = false;
    max_->ShowRewardedAd(RewardedAdUnitId);
}

void MyAdsManager::OnRewardedAdLoadedEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void MyAdsManager::OnRewardedAdFailedEvent(const std::string&, const max::ErrorInfo& error) {
    rewardedRetryAttempt++;
    float retryDelay = RetryDelay(rewardedRetryAttempt);
    LogDebug("Rewarded ad failed to load with error code: " + Code(error));
    // The callback captures this manager and loads only when the delay is over; the delay was
    // fixed from the count at the time of this failure.
    Invoke([this] { LoadApplovinRewarded(); }, retryDelay);
}

void MyAdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const max::ErrorInfo& error,
                                                    const max::AdInfo&) {
    LogDebug("Rewarded ad failed to display with error code: " + Code(error));
    // Undoes the clock and the pause as for interstitials. RewardedVideoGone() is not called, so
    // this handler does not report a video closed early.
    ForgetFullScreenShown();
    LoadApplovinRewarded();
    ResumeGameAudio();
}

void MyAdsManager::OnRewardedAdDisplayedEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Rewarded ad displayed");
}

void MyAdsManager::OnRewardedAdClickedEvent(const std::string&, const max::AdInfo&) { LogDebug("Rewarded ad clicked"); }

void MyAdsManager::OnRewardedAdDismissedEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Rewarded ad dismissed");
    // Decides between a finished video and one closed early by whether a reward was earned, so
    // rewardEarned_ must be set before the dismissal arrives.
    RewardedVideoGone();
    // The rewarded format waits one second before reloading, while the interstitial formats reload
    // as soon as they are dismissed.
    Invoke([this] { LoadApplovinRewarded(); }, 1.0f);
    ResumeGameAudio();
}

void MyAdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const max::Reward&, const max::AdInfo&) {
    LogDebug("Rewarded ad received reward");
    // Set at once although the reward itself follows half a second later: a dismissal within that
    // gap must already see the video as earned.
    rewardEarned_ = true;
    Invoke([this] { GiveReward(); }, 0.5f);
    // The dismissal handler resumes the audio as well, so ResumeGameAudio() has to bear being
    // called twice for one video.
    ResumeGameAudio();
}

void MyAdsManager::OnRewardedAdRevenuePaidEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Rewarded ad revenue paid");
}

// ---------------------------------------------------------------- rewarded interstitial

void MyAdsManager::InitializeApplovinRewardedInterstitial() {
    if (!max_) return;
    // Taken by reference because Subscribe() keeps a reference to each event for the later
    // removal; a local copy would leave the handlers on the wrong object.
    auto& events = max_->RewardedInterstitial;
    Handle(events.OnAdLoadedEvent, &MyAdsManager::OnRewardedInterstitialAdLoadedEvent);
    Handle(events.OnAdLoadFailedEvent, &MyAdsManager::OnRewardedInterstitialAdFailedEvent);
    Handle(events.OnAdDisplayFailedEvent, &MyAdsManager::OnRewardedInterstitialAdFailedToDisplayEvent);
    Handle(events.OnAdDisplayedEvent, &MyAdsManager::OnRewardedInterstitialAdDisplayedEvent);
    Handle(events.OnAdClickedEvent, &MyAdsManager::OnRewardedInterstitialAdClickedEvent);
    Handle(events.OnAdHiddenEvent, &MyAdsManager::OnRewardedInterstitialAdDismissedEvent);
    Handle(events.OnAdReceivedRewardEvent, &MyAdsManager::OnRewardedInterstitialAdReceivedRewardEvent);
    Handle(events.OnAdRevenuePaidEvent, &MyAdsManager::OnRewardedInterstitialAdRevenuePaidEvent);
    LoadApplovinRewardedInterstitial();
}

void MyAdsManager::LoadApplovinRewardedInterstitial() {
    if (!max_) return;
    TellMaxPrivacy();
    max_->LoadRewardedInterstitialAd(RewardedInterstitialAdUnitId);
}

void MyAdsManager::ShowRewardedInterstitialAd() {
    // This format never touches the audio.
    if (!max_ || !max_->IsRewardedInterstitialAdReady(RewardedInterstitialAdUnitId)) return;
    max_->ShowRewardedInterstitialAd(RewardedInterstitialAdUnitId);
}

void MyAdsManager::OnRewardedInterstitialAdLoadedEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Rewarded interstitial ad loaded");
    rewardedInterstitialRetryAttempt = 0;
}

void MyAdsManager::OnRewardedInterstitialAdFailedEvent(const std::string&, const max::ErrorInfo& error) {
    // Every format has its own counter, so failures here do not lengthen the delays of
    // interstitials or rewarded videos.
    rewardedInterstitialRetryAttempt++;
    float retryDelay = RetryDelay(rewardedInterstitialRetryAttempt);
    LogDebug("Rewarded interstitial ad failed to load with error code: " + Code(error));
    Invoke([this] { LoadApplovinRewardedInterstitial(); }, retryDelay);
}

void MyAdsManager::OnRewardedInterstitialAdFailedToDisplayEvent(const std::string&, const max::ErrorInfo& error,
                                                                const max::AdInfo&) {
    LogDebug("Rewarded interstitial ad failed to display with error code: " + Code(error));
    // A reload is enough, since showing this format neither paused the audio nor started the
    // clock.
    LoadApplovinRewardedInterstitial();
}

void MyAdsManager::OnRewardedInterstitialAdDisplayedEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Rewarded interstitial ad displayed");
}

void MyAdsManager::OnRewardedInterstitialAdClickedEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Rewarded interstitial ad clicked");
}

void MyAdsManager::OnRewardedInterstitialAdDismissedEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Rewarded interstitial ad dismissed");
    LoadApplovinRewardedInterstitial();
}

void MyAdsManager::OnRewardedInterstitialAdReceivedRewardEvent(const std::string&, const max::Reward&,
                                                               const max::AdInfo&) {
    LogDebug("Rewarded interstitial ad received reward");
}

void MyAdsManager::OnRewardedInterstitialAdRevenuePaidEvent(const std::string&, const max::AdInfo&) {
    LogDebug("Rewarded interstitial ad revenue paid");
}

}  // namespace pz
