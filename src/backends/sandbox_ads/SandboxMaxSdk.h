/*
 * Declares a test network whose many public calls narrow down to a few private ones. The calls for
 * each full-screen format become Load, IsReady or Show with a Format, and the show and hide calls
 * for views become SetShown with a fixed view name. Full-screen ads need a load before each show,
 * while a view is loaded once it is created and is then shown or hidden at will. Drawing and
 * timers belong to the shared stage, load outcomes to the shared units.
 */
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "backends/sandbox_ads/SandboxStage.h"
#include "backends/sandbox_ads/SandboxUnits.h"
#include "platform/ads/AppLovinMax.h"

namespace pz::sandbox {

// The second network in its test mode, on the game thread throughout: every
// notification is raised from the host's timers, never inside the call that
// caused it. Banner and MREC views load on creation and retry after a failure.
class SandboxMaxSdk : public max::IMaxSdk {
public:
    SandboxMaxSdk(std::shared_ptr<SandboxStage> stage, std::shared_ptr<SandboxUnits> units);
    ~SandboxMaxSdk() override;

    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetPrivacy(const AdPrivacy& privacy) override { privacy_ = privacy; }
    void InitializeSdk() override;

    void LoadInterstitial(const std::string& id) override { Load(Format::Interstitial, id); }
    bool IsInterstitialReady(const std::string& id) const override { return IsReady(Format::Interstitial, id); }
    void ShowInterstitial(const std::string& id) override { Show(Format::Interstitial, id); }
    void LoadRewardedAd(const std::string& id) override { Load(Format::Rewarded, id); }
    bool IsRewardedAdReady(const std::string& id) const override { return IsReady(Format::Rewarded, id); }
    void ShowRewardedAd(const std::string& id) override { Show(Format::Rewarded, id); }
    void LoadRewardedInterstitialAd(const std::string& id) override { Load(Format::RewardedInterstitial, id); }
    bool IsRewardedInterstitialAdReady(const std::string& id) const override {
        return IsReady(Format::RewardedInterstitial, id);
    }
    void ShowRewardedInterstitialAd(const std::string& id) override { Show(Format::RewardedInterstitial, id); }

    void CreateBanner(const std::string& id, max::BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& id, Color color) override;
    void ShowBanner(const std::string& id) override { SetShown("MaxBanner", id, true); }
    void HideBanner(const std::string& id) override { SetShown("MaxBanner", id, false); }
    void CreateMRec(const std::string& id, max::AdViewPosition position) override;
    void ShowMRec(const std::string& id) override { SetShown("MaxMRec", id, true); }
    void HideMRec(const std::string& id) override { SetShown("MaxMRec", id, false); }

    bool initialized() const { return initialized_; }
    const std::string& userId() const { return userId_; }
    bool hasSdkKey() const { return !sdkKey_.empty(); }
    static ViewAnchor AnchorOf(max::AdViewPosition p);

private:
    enum class Format { Interstitial, Rewarded, RewardedInterstitial };
    // Goes from idle to loading, then to ready on a fill or back to idle on a failure; showing the
    // ad returns it to idle. Load starts only when both flags are false.
    struct Unit {
        bool loading = false;
        bool ready = false;
        AdPrivacy privacy;  // of the load that filled it
    };
    // Here shown is what the game asked for, loaded is what a load delivered, and onScreen is what
    // the stage was last told. RefreshView brings onScreen in line with the other two.
    struct View {
        std::string unitId;
        bool mrec = false;
        max::AdViewPosition position = max::AdViewPosition::TopCenter;
        Color background = Color::clear();
        bool shown = false, loaded = false, loading = false, onScreen = false;
        AdPrivacy privacy;  // of the latest load
    };

    max::FullScreenCallbacks& EventsOf(Format f);
    static const char* FormatName(Format f);
    max::AdInfo InfoFor(const std::string& id) const;
    void Load(Format f, const std::string& id);
    bool IsReady(Format f, const std::string& id) const;
    void Show(Format f, const std::string& id);
    void DisplayFailed(Format f, const std::string& id, max::ErrorCode code, const char* message);

    void CreateView(const std::string& name, const std::string& id, bool mrec, max::AdViewPosition position);
    void SetShown(const std::string& name, const std::string& id, bool shown);
    void LoadView(const std::string& name);
    void RefreshView(const std::string& name);

    std::shared_ptr<SandboxStage> stage_;
    std::shared_ptr<SandboxUnits> units_;
    // Callbacks hold weak copies, which expire once this member is destroyed. Capturing a shared
    // copy in a callback would keep it alive and defeat the check.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string sdkKey_;  // a secret: kept, never written anywhere
    std::string userId_;
    // The latest setting. Load and LoadView copy it into the entry they start, so a change affects
    // later loads only.
    AdPrivacy privacy_;
    bool initializing_ = false, initialized_ = false;
    // Entries are added by the first Load of a format and id and stay for the life of the network.
    std::map<std::pair<Format, std::string>, Unit> loads_;
    std::map<std::string, View> views_;  // by view name
};

}  // namespace pz::sandbox
