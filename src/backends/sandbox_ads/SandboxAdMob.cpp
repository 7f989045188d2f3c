/*
 * Plays the part of the AdMob network with ads drawn on a SandboxStage. A load asks SandboxUnits
 * for its outcome and latency, then answers from a stage timer; a show puts a view or a
 * full-screen ad on the stage, whose callbacks become the ad's events. Each ad object shares an
 * AdState with its timers and callbacks through weak pointers, and these check it before touching
 * the object. SandboxAdMob creates the ads, runs initialisation and passes work to the game thread
 * through the hand-over queue.
 */
#include "backends/sandbox_ads/SandboxAdMob.h"

#include "platform/core/Engine.h"

namespace pz::sandbox {

namespace {

// The first number is horizontal, -1 left to 1 right, and the second vertical, -1 bottom to 1 top;
// 0 is the middle.
ViewAnchor AnchorOf(admob::AdPosition p) {
    switch (p) {
        case admob::AdPosition::Top: return {0, 1};
        case admob::AdPosition::Bottom: return {0, -1};
        case admob::AdPosition::TopLeft: return {-1, 1};
        case admob::AdPosition::TopRight: return {1, 1};
        case admob::AdPosition::BottomLeft: return {-1, -1};
        case admob::AdPosition::BottomRight: return {1, -1};
        case admob::AdPosition::Center: return {0, 0};
    }
    return {0, 1};
}

// What one ad object shares with its pending timers; `alive` goes false when
// the object is destroyed, so a timer that fires later does nothing.
struct AdState {
    std::string unitId;
    bool alive = true;
    bool loading = false;
    bool loaded = false;
    AdPrivacy privacy;  // as the latest load asked
};

// ---------------------------------------------------------------- banner

class SandboxBannerView : public admob::IBannerView {
public:
    // The unit id goes into state_, which its default initialiser has already created by the time
    // this body runs.
    SandboxBannerView(std::shared_ptr<SandboxStage> stage, std::shared_ptr<SandboxUnits> units, std::string unitId,
                      admob::AdPosition position)
        : stage_(std::move(stage)), units_(std::move(units)), position_(position) {
        state_->unitId = std::move(unitId);
    }
    ~SandboxBannerView() override { Destroy(); }

    void LoadAd(const admob::AdRequest& request) override {
        // One load runs at a time: a request made while another is pending is dropped without an
        // event.
        if (!state_->alive || state_->loading) return;
        state_->loading = true;
        LoadResult r = units_->NextLoad(state_->unitId);
        // The timer holds a weak pointer, so it does not keep the state alive. It also captures
        // this, which may be used only after the lock and the alive test have passed.
        std::weak_ptr<AdState> weak = state_;
        stage_->After(r.latency, [this, weak, r, privacy = request.privacy] {
            auto s = weak.lock();
            if (!s || !s->alive) return;
            s->loading = false;
            if (r.fill) {
                // Privacy is stored when the new ad arrives, not when it is requested. Until then,
                // and after a failed reload, a banner already on screen stays there with the
                // privacy line of its own load.
                s->privacy = privacy;
                s->loaded = true;
                // The view is put up before the event is raised, so a handler that calls Hide()
                // takes down a view that is already there.
                Refresh();
                OnAdLoaded.Raise();
            } else {
                OnAdFailedToLoad.Raise(SandboxAdMob::ErrorFor(r.error));
            }
        });
    }
    // A loaded banner is on screen until hidden.
    void Show() override {
        hidden_ = false;
        Refresh();
    }
    void Hide() override {
        // The flag outlasts a pending load: a banner hidden while loading stays off the screen
        // when the ad arrives, until Show() is called.
        hidden_ = true;
        Refresh();
    }
    void Destroy() override {
        // The destructor calls this too, so a second call has to do nothing. Clearing alive also
        // turns later LoadAd, Show and Hide calls into no-ops.
        if (!state_->alive) return;
        state_->alive = false;
        stage_->RemoveView(viewName_);
    }

private:
    // Brings the stage in line with loaded and hidden_; callers change the state first and then
    // call this.
    void Refresh() {
        if (!state_->alive) return;
        if (state_->loaded && !hidden_)
            stage_->ShowView(viewName_, "art/ad_banner", {728, 90}, AnchorOf(position_), "AdMob \xC2\xB7 Banner",
                             SandboxStage::PrivacyLine(state_->privacy), Color::clear(), nullptr);
        else
            stage_->RemoveView(viewName_);
    }

    std::shared_ptr<SandboxStage> stage_;
    std::shared_ptr<SandboxUnits> units_;
    admob::AdPosition position_;
    std::shared_ptr<AdState> state_ = std::make_shared<AdState>();
    const std::string viewName_ = "AdMobBanner";
    bool hidden_ = false;
};

// ---------------------------------------------------------------- full-screen formats

// Interstitial and rewarded ad share loading and showing; `rewarded` adds the
// countdown and its reward.
template <class Base>
class SandboxFullScreen : public Base {
public:
    SandboxFullScreen(std::shared_ptr<SandboxStage> stage, std::shared_ptr<SandboxUnits> units, std::string unitId,
                      bool rewarded)
        : stage_(std::move(stage)), units_(std::move(units)), rewarded_(rewarded) {
        state_->unitId = std::move(unitId);
    }
    // Timers and stage callbacks capture this, so the flag has to drop before the object's members
    // go.
    ~SandboxFullScreen() override { state_->alive = false; }

    // A load of an ad that is already loaded replaces it with a fresh one.
    void LoadAd(const admob::AdRequest& request) override {
        if (!state_->alive || state_->loading) return;
        state_->privacy = request.privacy;
        // Unlike a banner, the old ad is given up as soon as the new load starts, so IsLoaded() is
        // false until the answer comes and stays false if there is no fill.
        state_->loaded = false;
        state_->loading = true;
        LoadResult r = units_->NextLoad(state_->unitId);
        std::weak_ptr<AdState> weak = state_;
        stage_->After(r.latency, [this, weak, r] {
            auto s = weak.lock();
            if (!s || !s->alive) return;
            s->loading = false;
            s->loaded = r.fill;
            // IsLoaded() is already true when the hook runs, so a handler it raises may show the
            // ad at once.
            if (r.fill) Loaded();
        });
    }
    bool IsLoaded() const override { return state_->alive && state_->loaded; }

    void Show() override {
        if (!state_->alive) return;
        std::weak_ptr<AdState> weak = state_;
        // Failures are reported through a zero-delay stage timer with the same alive test as the
        // loads. The message is kept as a bare pointer, so it has to be a string literal or
        // something else that outlives the timer.
        auto fail = [this, weak](int code, const char* message) {
            stage_->After(0, [this, weak, code, message] {
                auto s = weak.lock();
                // Base is a template parameter, so its members are found only through this->.
                if (s && s->alive) this->OnAdFailedToShow.Raise(admob::AdError{code, message});
            });
        };
        if (!state_->loaded) return fail(4, "The ad is not ready to be shown");
        // Checked before loaded is cleared, so an ad refused because another is showing stays
        // loaded and can be shown later.
        if (stage_->FullScreenShowing()) return fail(3, "Another full-screen ad is being shown");
        // Cleared before the steps that can still fail, so an ad whose show fails from here on is
        // used up and needs a new load.
        state_->loaded = false;  // an ad is shown once
        if (units_->ShowFails(state_->unitId)) return fail(0, "The ad could not be shown");

        SandboxStage::FullScreenAd ad;
        ad.network = "AdMob";
        ad.format = rewarded_ ? "Rewarded video" : "Interstitial";
        ad.privacyLine = SandboxStage::PrivacyLine(state_->privacy);
        ad.rewarded = rewarded_;
        ad.countdownSeconds = units_->rewardedSeconds;
        // Reward and close arrive as separate callbacks, each with its own alive test, since a
        // handler of the first may have ended the ad before the second.
        ad.onRewarded = [this, weak] {
            auto s = weak.lock();
            if (s && s->alive) Earned();
        };
        ad.onClosed = [this, weak] {
            auto s = weak.lock();
            if (s && s->alive) this->OnAdClosed.Raise();
        };
        if (!stage_->ShowFullScreen(std::move(ad))) fail(0, "The ad could not be shown");
    }

protected:
    // Hooks for what differs between formats. They do nothing here, so an interstitial raises no
    // event on loading and its caller polls IsLoaded().
    virtual void Loaded() {}
    virtual void Earned() {}
    std::shared_ptr<AdState> state_ = std::make_shared<AdState>();

private:
    std::shared_ptr<SandboxStage> stage_;
    std::shared_ptr<SandboxUnits> units_;
    bool rewarded_;
};

class SandboxInterstitialAd : public SandboxFullScreen<admob::IInterstitialAd> {
public:
    using SandboxFullScreen::SandboxFullScreen;
    // Marks the ad dead without freeing it: pending timers and callbacks then do nothing,
    // IsLoaded() is false, and LoadAd and Show return at once.
    void Destroy() override { state_->alive = false; }
};

class SandboxRewardedAd : public SandboxFullScreen<admob::IRewardedAd> {
public:
    using SandboxFullScreen::SandboxFullScreen;

protected:
    void Loaded() override { OnAdLoaded.Raise(); }
    void Earned() override { OnUserEarnedReward.Raise(admob::Reward{"Reward", 10}); }
};

}  // namespace

// ---------------------------------------------------------------- the network

SandboxAdMob::SandboxAdMob(std::shared_ptr<SandboxStage> stage, std::shared_ptr<SandboxUnits> units,
                           std::shared_ptr<HandOverQueue> handOver)
    : stage_(std::move(stage)), units_(std::move(units)), handOver_(std::move(handOver)) {}

// Releases alive_, of which this object holds the sole strong reference, so an initialisation
// still waiting on the stage finds it expired and returns.
SandboxAdMob::~SandboxAdMob() = default;

void SandboxAdMob::Initialize(std::function<void(const admob::InitializationStatus&)> onComplete) {
    // The start-up latency runs on the game loop's clock, so a headless run
    // that races ahead of the wall clock sees the same order of events; the
    // completion itself then comes from a thread of its own.
    std::weak_ptr<bool> alive = alive_;
    // The callback is moved in and the lambda is mutable, so the thread below can use it by
    // reference; that reference holds because this frame waits for the thread to finish.
    auto start = [this, alive, onComplete = std::move(onComplete)]() mutable {
        if (alive.expired()) return;
        // Wait for the callback here, in the frame that launched it: whatever
        // it hands over then runs at the next frame however fast the loop
        // runs, rather than whenever the thread happens to be scheduled.
        RunOnOwnThreadAndWait([this, &onComplete] {
            {
                // The lock covers just the write and is released before the callback, which may
                // therefore call initCallbackThread() without deadlock.
                MutexLock lock(mutex_);
                callbackThread_ = CurrentThreadId();
            }
            if (onComplete) onComplete(admob::InitializationStatus{});
        });
    };
    double seconds = units_->admobInitSeconds;
    // With no latency set, the callback has already run by the time Initialize returns.
    if (seconds > 0) stage_->After(seconds, std::move(start));
    else start();
}

void SandboxAdMob::WaitForInitialization() {}

std::optional<ThreadId> SandboxAdMob::initCallbackThread() const {
    MutexLock lock(mutex_);
    return callbackThread_;
}

void SandboxAdMob::RunOnGameThread(std::function<void()> action) {
    // Empty actions are dropped here, so the queue is not handed a function that cannot be called.
    if (action) handOver_->Post(std::move(action));
}

std::unique_ptr<admob::IBannerView> SandboxAdMob::CreateBannerView(const std::string& adUnitId, admob::AdSize,
                                                                   admob::AdPosition position) {
    // Ads get shared ownership of the stage and units, so both last as long as any ad, even after
    // this network is gone.
    return std::make_unique<SandboxBannerView>(stage_, units_, adUnitId, position);
}

std::unique_ptr<admob::IInterstitialAd> SandboxAdMob::CreateInterstitialAd(const std::string& adUnitId) {
    return std::make_unique<SandboxInterstitialAd>(stage_, units_, adUnitId, false);
}

std::unique_ptr<admob::IRewardedAd> SandboxAdMob::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_unique<SandboxRewardedAd>(stage_, units_, adUnitId, true);
}

admob::AdError SandboxAdMob::ErrorFor(max::ErrorCode code) {
    // The network's own numbering: 0 internal, 1 invalid request, 2 network, 3 no fill.
    switch (code) {
        case max::ErrorCode::NoFill: return {3, "No fill"};
        case max::ErrorCode::InvalidAdUnitId: return {1, "Invalid request: no such ad unit"};
        // A timeout and a missing connection both become code 2, so callers cannot tell them
        // apart.
        case max::ErrorCode::NetworkError:
        case max::ErrorCode::NetworkTimeout:
        case max::ErrorCode::NoNetwork: return {2, "Network error"};
        default: return {0, "Internal error"};
    }
}

}  // namespace pz::sandbox
