#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sandbox_ads/SandboxStage.h"
#include "backends/sandbox_ads/SandboxUnits.h"
#include "platform/ads/AdMob.h"
#include "platform/core/HandOver.h"
#include "platform/core/Threads.h"

namespace pz::sandbox {

// The first network in its test mode. Initialisation completes on a thread of
// its own; everything else happens on the game thread. Loads answer after the
// unit's latency; shown ads appear on the stage. Work for the game thread goes
// through the engine's hand-over queue.
class SandboxAdMob : public admob::IMobileAds {
public:
    SandboxAdMob(std::shared_ptr<SandboxStage> stage, std::shared_ptr<SandboxUnits> units,
                 std::shared_ptr<HandOverQueue> handOver);
    ~SandboxAdMob() override;

    void SetAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    void Initialize(std::function<void(const admob::InitializationStatus&)> onComplete) override;
    void RunOnGameThread(std::function<void()> action) override;

    std::unique_ptr<admob::IBannerView> CreateBannerView(const std::string& adUnitId, admob::AdSize size,
                                                         admob::AdPosition position) override;
    std::unique_ptr<admob::IInterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::unique_ptr<admob::IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    // For tests and the log-free curious.
    bool pauseOnBackground() const { return pauseOnBackground_; }
    // The initialisation thread is waited for where it starts; kept for tests
    // written against a network that answers later.
    void WaitForInitialization();
    std::optional<ThreadId> initCallbackThread() const;

    static admob::AdError ErrorFor(max::ErrorCode code);

private:
    std::shared_ptr<SandboxStage> stage_;
    std::shared_ptr<SandboxUnits> units_;
    std::shared_ptr<HandOverQueue> handOver_;
    bool pauseOnBackground_ = false;
    mutable Mutex mutex_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::optional<ThreadId> callbackThread_;
};

}  // namespace pz::sandbox
