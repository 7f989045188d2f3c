/*
 * Plays an ad network by turning load and show calls into timed events: SandboxUnits decides
 * outcome and delay, SandboxStage runs the timers and draws the ads. A full-screen ad goes through
 * Load, which marks its unit ready, then Show, which spends it and hands click, reward and close
 * callbacks to the stage. Views take another path: CreateView starts a load at once, and
 * RefreshView puts the view up when it is both wanted and loaded, whichever comes first. Delayed
 * callbacks test a weak reference to alive_ before they touch this object.
 */
#include "backends/sandbox_ads/SandboxMaxSdk.h"

namespace pz::sandbox {

SandboxMaxSdk::SandboxMaxSdk(std::shared_ptr<SandboxStage> stage, std::shared_ptr<SandboxUnits> units)
    : stage_(std::move(stage)), units_(std::move(units)) {}

// Every timer and button of this network holds `alive` and does nothing once
// the network is gone.
SandboxMaxSdk::~SandboxMaxSdk() {
    *alive_ = false;
    // The stage is shared and can outlive this network, so its views have to be taken down by name
    // here.
    for (auto& [name, view] : views_) stage_->RemoveView(name);
}

void SandboxMaxSdk::InitializeSdk() {
    // Repeated calls are ignored both while the timer runs and after it has fired, so the event
    // goes out at most once.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    std::weak_ptr<bool> alive = alive_;
    stage_->After(units_->maxInitSeconds, [this, alive] {
        if (alive.expired()) return;
        initializing_ = false;
        initialized_ = true;
        OnSdkInitializedEvent.Raise(max::SdkConfiguration{});
    });
}

// ---------------------------------------------------------------- full-screen formats

max::FullScreenCallbacks& SandboxMaxSdk::EventsOf(Format f) {
    switch (f) {
        case Format::Interstitial: return Interstitial;
        case Format::Rewarded: return Rewarded;
        case Format::RewardedInterstitial: return RewardedInterstitial;
    }
    // Reached only for a value outside the enum.
    return Interstitial;
}

const char* SandboxMaxSdk::FormatName(Format f) {
    switch (f) {
        case Format::Interstitial: return "Interstitial";
        case Format::Rewarded: return "Rewarded video";
        case Format::RewardedInterstitial: return "Rewarded interstitial";
    }
    return "";
}

max::AdInfo SandboxMaxSdk::InfoFor(const std::string& id) const { return {id, "AppLovin test network", 0.0}; }

void SandboxMaxSdk::Load(Format f, const std::string& id) {
    // Creates the entry on a unit's first load. The format is part of the key, so one id used for
    // two formats has two separate states.
    Unit& u = loads_[{f, id}];
    if (u.loading || u.ready) return;  // one load at a time, as the network does
    u.loading = true;
    // Taken at the time of the request: a later SetPrivacy does not change the privacy line this
    // ad will show.
    u.privacy = privacy_;
    // The outcome is drawn now; only its delivery waits for r.latency.
    LoadResult r = units_->NextLoad(id);
    std::weak_ptr<bool> alive = alive_;
    stage_->After(r.latency, [this, alive, f, id, r] {
        if (alive.expired()) return;
        // Both flags are settled before the event goes out, so a listener can call Show from the
        // loaded event or Load again from the failed one.
        Unit& unit = loads_[{f, id}];
        unit.loading = false;
        unit.ready = r.fill;
        if (r.fill) EventsOf(f).OnAdLoadedEvent.Raise(id, InfoFor(id));
        else EventsOf(f).OnAdLoadFailedEvent.Raise(id, max::ErrorInfo{r.error, "Test ad failed to load"});
    });
}

bool SandboxMaxSdk::IsReady(Format f, const std::string& id) const {
    // Uses find because operator[] would insert an entry and is not available on a const map.
    auto it = loads_.find({f, id});
    return it != loads_.end() && it->second.ready;
}

void SandboxMaxSdk::DisplayFailed(Format f, const std::string& id, max::ErrorCode code, const char* message) {
    std::weak_ptr<bool> alive = alive_;
    // Delay 0 means the next frame, so the failure arrives after Show has returned. The message is
    // held as a bare pointer until then, so callers must pass text that lives that long, as the
    // literals in Show do.
    stage_->After(0, [this, alive, f, id, code, message] {
        if (alive.expired()) return;
        EventsOf(f).OnAdDisplayFailedEvent.Raise(id, max::ErrorInfo{code, message}, InfoFor(id));
    });
}

void SandboxMaxSdk::Show(Format f, const std::string& id) {
    // The order of the checks matters: an ad refused because another is on screen has not been
    // spent and stays ready for a later try.
    if (!IsReady(f, id)) return DisplayFailed(f, id, max::ErrorCode::FullscreenAdNotReady, "No ad is ready");
    if (stage_->FullScreenShowing())
        return DisplayFailed(f, id, max::ErrorCode::FullscreenAdAlreadyShowing, "Another ad is on screen");
    // From here on the ad is used up, even if showing it fails below, and the unit needs a new
    // Load.
    loads_[{f, id}].ready = false;
    if (units_->ShowFails(id)) return DisplayFailed(f, id, max::ErrorCode::AdDisplayFailed, "The ad failed to show");

    std::weak_ptr<bool> alive = alive_;
    SandboxStage::FullScreenAd ad;
    ad.network = "AppLovin MAX";
    ad.format = FormatName(f);
    ad.privacyLine = SandboxStage::PrivacyLine(loads_[{f, id}].privacy);
    ad.rewarded = f != Format::Interstitial;
    ad.countdownSeconds = units_->rewardedSeconds;
    ad.onClicked = [this, alive, f, id] {
        if (alive.expired()) return;
        EventsOf(f).OnAdClickedEvent.Raise(id, InfoFor(id));
    };
    ad.onRewarded = [this, alive, f, id] {
        if (alive.expired()) return;
        EventsOf(f).OnAdReceivedRewardEvent.Raise(id, max::Reward{"Reward", 1}, InfoFor(id));
    };
    ad.onClosed = [this, alive, f, id] {
        if (alive.expired()) return;
        EventsOf(f).OnAdHiddenEvent.Raise(id, InfoFor(id));
    };
    if (!stage_->ShowFullScreen(std::move(ad)))
        return DisplayFailed(f, id, max::ErrorCode::AdDisplayFailed, "The ad failed to show");
    // The displayed event waits for the next frame, with the revenue event right behind it. The
    // second check is there because a listener of the first event may destroy this network.
    stage_->After(0, [this, alive, f, id] {
        if (alive.expired()) return;
        EventsOf(f).OnAdDisplayedEvent.Raise(id, InfoFor(id));
        if (alive.expired()) return;
        EventsOf(f).OnAdRevenuePaidEvent.Raise(id, InfoFor(id));
    });
}

// ---------------------------------------------------------------- banner and MREC

ViewAnchor SandboxMaxSdk::AnchorOf(max::AdViewPosition p) {
    using P = max::AdViewPosition;
    // Horizontal comes first, then vertical with up as positive: BottomRight gives {1, -1} and
    // Centered gives {0, 0}.
    switch (p) {
        case P::TopLeft: return {-1, 1};
        case P::TopCenter: return {0, 1};
        case P::TopRight: return {1, 1};
        case P::Centered: return {0, 0};
        case P::CenterLeft: return {-1, 0};
        case P::CenterRight: return {1, 0};
        case P::BottomLeft: return {-1, -1};
        case P::BottomCenter: return {0, -1};
        case P::BottomRight: return {1, -1};
    }
    return {0, 1};
}

void SandboxMaxSdk::CreateBanner(const std::string& id, max::BannerPosition position) {
    // The fixed name is both the key in views_ and the object's name on the stage, so there is one
    // banner at a time, and likewise one MREC.
    CreateView("MaxBanner", id, false, position);
}

void SandboxMaxSdk::CreateMRec(const std::string& id, max::AdViewPosition position) {
    CreateView("MaxMRec", id, true, position);
}

void SandboxMaxSdk::SetBannerBackgroundColor(const std::string& id, Color color) {
    auto it = views_.find("MaxBanner");
    if (it == views_.end() || it->second.unitId != id) return;
    // Stored even while the banner is off screen, so the next RefreshView that shows it uses the
    // new color.
    it->second.background = color;
    if (it->second.onScreen) {
        // Rebuild it with the new backdrop.
        stage_->RemoveView(it->first);
        // RefreshView acts only when onScreen differs from what is wanted, so the flag must be
        // cleared for it to show the view again.
        it->second.onScreen = false;
        RefreshView(it->first);
    }
}

void SandboxMaxSdk::CreateView(const std::string& name, const std::string& id, bool mrec, max::AdViewPosition position) {
    // A second create under the same name changes nothing, even with another id or position.
    if (views_.count(name)) return;
    View v;
    v.unitId = id;
    v.mrec = mrec;
    v.position = position;
    views_[name] = v;
    LoadView(name);
}

void SandboxMaxSdk::SetShown(const std::string& name, const std::string& id, bool shown) {
    auto it = views_.find(name);
    if (it == views_.end() || it->second.unitId != id) return;  // no such view: nothing happens
    // This only records the wish. If the view has not loaded yet, RefreshView does nothing now and
    // LoadView calls it again after a fill.
    it->second.shown = shown;
    RefreshView(name);
}

void SandboxMaxSdk::LoadView(const std::string& name) {
    View& v = views_[name];
    if (v.loading) return;
    v.loading = true;
    v.privacy = privacy_;
    LoadResult r = units_->NextLoad(v.unitId);
    std::weak_ptr<bool> alive = alive_;
    stage_->After(r.latency, [this, alive, name, r] {
        if (alive.expired()) return;
        auto it = views_.find(name);
        if (it == views_.end()) return;
        View& view = it->second;
        view.loading = false;
        max::AdViewCallbacks& events = view.mrec ? MRec : Banner;
        // Copied so that the id stays valid while listeners run, even if one of them destroys this
        // network.
        std::string id = view.unitId;
        if (r.fill) {
            view.loaded = true;
            events.OnAdLoadedEvent.Raise(id, InfoFor(id));
            if (alive.expired()) return;
            RefreshView(name);
        } else {
            events.OnAdLoadFailedEvent.Raise(id, max::ErrorInfo{r.error, "Test ad failed to load"});
            if (alive.expired()) return;
            // A failure leads to another try after viewRetrySeconds, whether or not the view is
            // wanted on screen; a fill ends the chain.
            stage_->After(units_->viewRetrySeconds, [this, alive, name] {
                if (alive.expired()) return;
                LoadView(name);
            });
        }
    });
}

void SandboxMaxSdk::RefreshView(const std::string& name) {
    auto it = views_.find(name);
    if (it == views_.end()) return;
    View& v = it->second;
    bool want = v.shown && v.loaded;
    // Makes repeated show or hide calls harmless: without a change there is no second view and no
    // second revenue event.
    if (want == v.onScreen) return;
    v.onScreen = want;
    if (!want) {
        stage_->RemoveView(name);
        return;
    }
    std::string id = v.unitId;
    bool mrec = v.mrec;
    std::weak_ptr<bool> alive = alive_;
    auto clicked = [this, alive, mrec, id] {
        if (alive.expired()) return;
        (mrec ? MRec : Banner).OnAdClickedEvent.Raise(id, InfoFor(id));
    };
    std::string privacy = SandboxStage::PrivacyLine(v.privacy);
    if (mrec)
        stage_->ShowView(name, "art/ad_mrec", {300, 250}, AnchorOf(v.position), "AppLovin MAX \xC2\xB7 MREC",
                         privacy, Color::clear(), clicked);
    else
        stage_->ShowView(name, "art/ad_banner", {728, 90}, AnchorOf(v.position), "AppLovin MAX \xC2\xB7 Banner",
                         privacy, v.background, clicked);
    // An impression pays.
    (mrec ? MRec : Banner).OnAdRevenuePaidEvent.Raise(id, InfoFor(id));
}

}  // namespace pz::sandbox
