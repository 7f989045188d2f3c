#pragma once
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdPrivacy.h"
#include "platform/core/Math.h"

// The second ad network's client library (the fallback), as the game uses it.
// Every notification is delivered on the game thread.
namespace pz::max {

// The network's error codes. Any other number may arrive as well.
enum class ErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    InvalidAdUnitId = -5603,
};
// The code's name, or its number where the code has no name ("-7").
std::string ErrorCodeName(ErrorCode code);
// A name, or a number written as text.
bool ErrorCodeFromName(const std::string& text, ErrorCode& out);

struct ErrorInfo {
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message;
};

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    double Revenue = 0;
};

struct Reward {
    std::string Label;
    int Amount = 0;
};

// Passed to the SDK-initialised notification; the game does not look into it.
struct SdkConfiguration {
    bool IsSuccessfullyInitialized = true;
};

enum class AdViewPosition {
    TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight
};
using BannerPosition = AdViewPosition;
const char* AdViewPositionName(AdViewPosition p);
bool AdViewPositionFromName(const std::string& name, AdViewPosition& out);

// Notifications of one full-screen format; the first argument is the unit id.
struct FullScreenCallbacks {
    AdEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
    AdEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    AdEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    AdEvent<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    AdEvent<const std::string&, const AdInfo&> OnAdClickedEvent;
    AdEvent<const std::string&, const AdInfo&> OnAdHiddenEvent;
    AdEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    // Rewarded formats only.
    AdEvent<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
};

// Notifications of a banner or MREC view.
struct AdViewCallbacks {
    AdEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
    AdEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    AdEvent<const std::string&, const AdInfo&> OnAdClickedEvent;
    AdEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
};

class IMaxSdk {
public:
    virtual ~IMaxSdk() = default;

    AdEvent<const SdkConfiguration&> OnSdkInitializedEvent;
    FullScreenCallbacks Interstitial, Rewarded, RewardedInterstitial;
    AdViewCallbacks Banner, MRec;

    // The key is a secret of the studio: implementations never log or show it.
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // The privacy flags for every later load; set before InitializeSdk and
    // again whenever they change.
    virtual void SetPrivacy(const AdPrivacy& privacy) = 0;
    virtual void InitializeSdk() = 0;

    // Full-screen formats by unit id; shown with no placement and no custom data.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    virtual void LoadRewardedInterstitialAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedInterstitialAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedInterstitialAd(const std::string& adUnitId) = 0;

    // Banner and MREC views: created hidden, they load and refresh on their own.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
};

}  // namespace pz::max
