#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdPrivacy.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Threads.h"
#include "platform/scene/Rendering.h"

namespace pz {
class Engine;
class GameObject;
}

namespace pz::sandbox {

class SandboxStage;

// Lives on "SandboxAds" in the keep-alive scene: runs the test networks'
// timers as its routines.
class SandboxAdsHost : public Component {
public:
    SandboxStage* stage = nullptr;
};

// Where a banner-like view sits: horizontal -1/0/1 (left/centre/right) and
// vertical -1/0/1 (bottom/middle/top), at the screen's edge.
struct ViewAnchor {
    int horizontal = 0;
    int vertical = 1;
};

// What the test networks share: the host object, real-time timers, and the
// ads they put on screen as UI objects on canvases above everything else.
//   SandboxAds/Banners      (Canvas 31000): banners and MRECs
//   SandboxAds/FullScreen   (Canvas 32000): the one full-screen ad, "Ad", with
//                                           its close button "Ad/Close" and
//                                           its "Ad/LearnMore" button
class SandboxStage {
public:
    static constexpr int kBannerOrder = 31000;
    static constexpr int kFullScreenOrder = 32000;
    // Where a clicked test ad leads (after the grown-up gate).
    static constexpr const char* kLandingPage = "https://ads.example/test-ad";

    explicit SandboxStage(Engine& engine);
    ~SandboxStage();
    SandboxStage(const SandboxStage&) = delete;
    SandboxStage& operator=(const SandboxStage&) = delete;

    // The host, made on first use (a scene must be loaded or being built).
    SandboxAdsHost* Host();
    bool OnGameThread() const { return CurrentThreadId() == gameThread_; }

    // Runs `fn` on the game thread after `realSeconds` (0: next frame). Owners
    // guard their own liveness inside `fn`.
    void After(double realSeconds, std::function<void()> fn);

    // "test ad · child-directed · non-personalised": how the ad was asked for.
    static std::string PrivacyLine(const AdPrivacy& privacy);

    struct FullScreenAd {
        std::string network;  // "AdMob", "AppLovin MAX"
        std::string format;   // "Interstitial", "Rewarded video"
        std::string privacyLine;
        bool rewarded = false;
        double countdownSeconds = 5;
        std::function<void()> onClicked, onRewarded, onClosed;
    };
    bool FullScreenShowing() const;
    // False (and nothing shown) when another full-screen ad is up.
    bool ShowFullScreen(FullScreenAd ad);
    // The close button: the ad goes away; a rewarded ad closed before its
    // countdown ended earns nothing.
    void CloseFullScreen();

    // A banner-like view (banner strip, MREC box) under SandboxAds/Banners.
    GameObject* ShowView(const std::string& name, const Sprite& art, Vector2 size, ViewAnchor anchor,
                         const std::string& formatLine, const std::string& privacyLine, Color background,
                         std::function<void()> onClicked);
    void RemoveView(const std::string& name);
    GameObject* FindView(const std::string& name) const;

    static Vector2 PlaceAt(ViewAnchor anchor, Vector2 size);

private:
    GameObject* Canvas(const char* name) const;
    void Countdown();

    Engine* engine_;
    ThreadId gameThread_;
    Ref<SandboxAdsHost> host_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    FullScreenAd current_;
    Ref<GameObject> fullScreen_;
    unsigned long long countdownRoutine_ = 0;
    bool showing_ = false;
    bool warnedNoScene_ = false;
};

}  // namespace pz::sandbox
