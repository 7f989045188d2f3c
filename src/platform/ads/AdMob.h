#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdPrivacy.h"

// The first ad network's client library, as the game uses it. Notifications of
// ad objects are delivered on the game thread; the initialisation callback may
// come from any thread, and RunOnGameThread brings work back.
namespace pz::admob {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition p);
bool AdPositionFromName(const std::string& name, AdPosition& out);

struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }  // the network's standard banner
    bool operator==(const AdSize&) const = default;
};

// What an ad load asks for; a keyword is optional. The privacy flags go with
// every request (child-directed treatment, non-personalised ads).
struct AdRequest {
    std::optional<std::string> keyword;
    AdPrivacy privacy;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// Passed to the initialisation callback; the game does not look into it.
struct InitializationStatus {
    bool ready = true;
};

class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;
};

// One-shot: loaded once, shown once.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    AdEvent<> OnAdClosed;
    // Show found no ad or could not put it on screen.
    AdEvent<const AdError&> OnAdFailedToShow;
};

// Reloaded in place after every show.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<> OnAdClosed;
    AdEvent<const Reward&> OnUserEarnedReward;
    AdEvent<const AdError&> OnAdFailedToShow;
};

class IMobileAds {
public:
    virtual ~IMobileAds() = default;
    virtual void SetAppPauseOnBackground(bool pause) = 0;
    // `onComplete` may be called on another thread.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    // Thread-safe: `action` runs on the game thread during the next frame.
    virtual void RunOnGameThread(std::function<void()> action) = 0;

    virtual std::unique_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                          AdPosition position) = 0;
    virtual std::unique_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace pz::admob
