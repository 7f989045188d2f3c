/*
 * Takes the place of two ad networks with objects that remember what was asked of them. The AdMob
 * ads write to the log of the FakeAdMob that created them, so calls on the network and on its ads
 * form one list in call order. No ad becomes loaded by itself: a test sets `loaded` or calls
 * SetReady, raises notifications or calls FinishInitialization, and then reads the logs. The ads
 * hold the log by reference, so the FakeAdMob must outlive them.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdMob.h"
#include "platform/ads/AppLovinMax.h"
#include "platform/core/Time.h"

// Scripted stand-ins for the two ad networks: they record every call with the
// game time it came at and raise notifications only when a test says so.
namespace pz::test {

// Calls in the order they came, each stamped with the game time at that moment, so a test can
// check delays as well as order.
struct CallLog {
    struct Call {
        std::string what;
        double time;
    };
    std::vector<Call> calls;
    void Add(std::string what) { calls.push_back({std::move(what), Time::time()}); }
    // Names must match exactly, and each match adds 1: after Banner.Show, Banner.Hide,
    // Banner.Show, the count for "Banner.Show" is 2.
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& c : calls) n += c.what == what;
        return n;
    }
    // Times come out in call order, so neighbours give the wait between calls: {0, 2, 6} means
    // waits of 2 and 4 seconds.
    std::vector<double> Times(const std::string& what) const {
        std::vector<double> out;
        for (auto& c : calls)
            if (c.what == what) out.push_back(c.time);
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.what);
        return out;
    }
};

// Keeps no shown or hidden state; whether the banner would be visible has to be read from the
// order of Show and Hide in the log.
struct FakeBannerView : admob::IBannerView {
    FakeBannerView(CallLog& l, std::string id, admob::AdSize s, admob::AdPosition p)
        : log(l), unitId(std::move(id)), size(s), position(p) {}
    void LoadAd(const admob::AdRequest& r) override { requests.push_back(r); log.Add("Banner.LoadAd"); }
    void Show() override { log.Add("Banner.Show"); }
    void Hide() override { log.Add("Banner.Hide"); }
    void Destroy() override { log.Add("Banner.Destroy"); }
    CallLog& log;
    std::string unitId;
    admob::AdSize size;
    admob::AdPosition position;
    std::vector<admob::AdRequest> requests;
};

struct FakeInterstitialAd : admob::IInterstitialAd {
    FakeInterstitialAd(CallLog& l, std::string id) : log(l), unitId(std::move(id)) {}
    void LoadAd(const admob::AdRequest& r) override { requests.push_back(r); log.Add("Interstitial.LoadAd"); }
    bool IsLoaded() const override { return loaded; }
    // Clears `loaded`, so an interstitial is used up by one showing and the test must set the flag
    // again before the next. The call is logged even when nothing was loaded.
    void Show() override { log.Add("Interstitial.Show"); loaded = false; }
    void Destroy() override { log.Add("Interstitial.Destroy"); }
    CallLog& log;
    std::string unitId;
    bool loaded = false;
    std::vector<admob::AdRequest> requests;
};

struct FakeRewardedAd : admob::IRewardedAd {
    FakeRewardedAd(CallLog& l, std::string id) : log(l), unitId(std::move(id)) {}
    void LoadAd(const admob::AdRequest& r) override { requests.push_back(r); log.Add("Rewarded.LoadAd"); }
    bool IsLoaded() const override { return loaded; }
    // Unlike the interstitial, `loaded` stays as it was, so IsLoaded() still answers true after a
    // showing until the test clears it.
    void Show() override { log.Add("Rewarded.Show"); }
    CallLog& log;
    std::string unitId;
    bool loaded = false;
    std::vector<admob::AdRequest> requests;
};

class FakeAdMob : public admob::IMobileAds {
public:
    void SetAppPauseOnBackground(bool p) override { pauseOnBackground = p; log.Add("SetAppPauseOnBackground"); }
    // Keeps the callback without calling it, so a test can look at the time before the network has
    // started. A second call replaces the first callback.
    void Initialize(std::function<void(const admob::InitializationStatus&)> cb) override {
        onInitialized = std::move(cb);
        log.Add("Initialize");
    }
    void RunOnGameThread(std::function<void()> action) override { queued.push_back(std::move(action)); }
    // The caller owns the returned view and this object keeps no pointer to it, so a test reaches
    // the view through its owner.
    std::unique_ptr<admob::IBannerView> CreateBannerView(const std::string& id, admob::AdSize s,
                                                         admob::AdPosition p) override {
        log.Add("CreateBannerView");
        return std::make_unique<FakeBannerView>(log, id, s, p);
    }
    std::unique_ptr<admob::IInterstitialAd> CreateInterstitialAd(const std::string& id) override {
        log.Add("CreateInterstitialAd");
        return std::make_unique<FakeInterstitialAd>(log, id);
    }
    std::unique_ptr<admob::IRewardedAd> CreateRewardedAd(const std::string& id) override {
        log.Add("CreateRewardedAd");
        return std::make_unique<FakeRewardedAd>(log, id);
    }
    // What the executor would do at the next frame.
    void RunQueued() {
        // Takes the whole queue before running it, so an action that queues another does not
        // disturb the loop; the new one waits for the next RunQueued().
        auto now = std::move(queued);
        queued.clear();
        for (auto& a : now) a();
    }
    // The network finished starting: its callback, then the executor's queue.
    void FinishInitialization() {
        // Actions the callback queues run in this same call, as the queue is emptied afterwards.
        // The callback stays stored, so calling this twice runs it twice; without an earlier
        // Initialize only the queue runs.
        if (onInitialized) onInitialized(admob::InitializationStatus{});
        RunQueued();
    }

    CallLog log;
    bool pauseOnBackground = false;
    std::function<void(const admob::InitializationStatus&)> onInitialized;
    std::vector<std::function<void()>> queued;
};

class FakeMaxSdk : public max::IMaxSdk {
public:
    void SetSdkKey(const std::string& k) override { sdkKey = k; log.Add("SetSdkKey"); }
    void SetUserId(const std::string& u) override { userId = u; log.Add("SetUserId"); }
    void SetPrivacy(const AdPrivacy& p) override {
        privacy.push_back(p);
        log.Add("SetPrivacy");
    }
    // Starting is only logged; a test raises OnSdkInitializedEvent itself to report that the
    // network is up.
    void InitializeSdk() override { log.Add("InitializeSdk"); }

    // Loading and showing only record the call. Readiness changes through SetReady alone, so a
    // shown ad still reads as ready until the test says otherwise.
    void LoadInterstitial(const std::string& id) override { Record("LoadInterstitial", id); }
    bool IsInterstitialReady(const std::string& id) const override { return Ready("Interstitial", id); }
    void ShowInterstitial(const std::string& id) override { Record("ShowInterstitial", id); }
    void LoadRewardedAd(const std::string& id) override { Record("LoadRewardedAd", id); }
    bool IsRewardedAdReady(const std::string& id) const override { return Ready("Rewarded", id); }
    void ShowRewardedAd(const std::string& id) override { Record("ShowRewardedAd", id); }
    void LoadRewardedInterstitialAd(const std::string& id) override { Record("LoadRewardedInterstitialAd", id); }
    bool IsRewardedInterstitialAdReady(const std::string& id) const override {
        return Ready("RewardedInterstitial", id);
    }
    void ShowRewardedInterstitialAd(const std::string& id) override { Record("ShowRewardedInterstitialAd", id); }

    void CreateBanner(const std::string& id, max::BannerPosition p) override {
        bannerPosition = p;
        Record("CreateBanner", id);
    }
    void SetBannerBackgroundColor(const std::string& id, Color c) override {
        bannerBackground = c;
        Record("SetBannerBackgroundColor", id);
    }
    void ShowBanner(const std::string& id) override { Record("ShowBanner", id); }
    void HideBanner(const std::string& id) override { Record("HideBanner", id); }
    void CreateMRec(const std::string& id, max::AdViewPosition p) override {
        mrecPosition = p;
        Record("CreateMRec", id);
    }
    void ShowMRec(const std::string& id) override { Record("ShowMRec", id); }
    void HideMRec(const std::string& id) override { Record("HideMRec", id); }

    // `format` must be one of the words the readiness checks use: "Interstitial", "Rewarded" or
    // "RewardedInterstitial". SetReady("Rewarded", "a", true) stores the key "Rewarded:a", which
    // leaves an interstitial with id "a" not ready.
    void SetReady(const std::string& format, const std::string& id, bool r) { ready[format + ":" + id] = r; }
    // Adds to both unit lists together, so index i in one belongs to index i in the other. Calls
    // without a unit id, such as SetSdkKey, go only to `log`, so its indexes do not line up with
    // these.
    void Record(const std::string& what, const std::string& id) {
        log.Add(what);
        unitCalls.push_back(what);
        units.push_back(id);
    }
    // The unit id of the first `what` call, or "<never>".
    std::string UnitOf(const std::string& what) const {
        for (size_t i = 0; i < unitCalls.size(); ++i)
            if (unitCalls[i] == what) return units[i];
        return "<never>";
    }
    bool Ready(const std::string& format, const std::string& id) const {
        // Uses find because operator[] would insert an entry and cannot be called in a const
        // method; a unit never set reads as not ready.
        auto it = ready.find(format + ":" + id);
        return it != ready.end() && it->second;
    }

    CallLog log;
    std::vector<std::string> units;      // the unit id of each call that names one
    std::vector<std::string> unitCalls;  // and the call
    std::string sdkKey, userId;
    std::vector<AdPrivacy> privacy;  // every SetPrivacy, in order
    std::map<std::string, bool> ready;
    max::BannerPosition bannerPosition{};
    max::AdViewPosition mrecPosition{};
    Color bannerBackground = Color::white();
};

}  // namespace pz::test
