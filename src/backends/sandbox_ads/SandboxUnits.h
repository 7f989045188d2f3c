#pragma once
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AppLovinMax.h"
#include "platform/data/Json.h"

namespace pz::sandbox {

// How one test ad unit answers loads: after `latency` real seconds it fills or
// fails, by a fill rate or by a fixed sequence ("fail,fail,fill", whose last
// entry repeats; "fail:NetworkTimeout" names the code of one failure).
struct UnitBehaviour {
    double latency = 1.0;
    double fillRate = 1.0;
    struct Outcome {
        bool fill = true;
        max::ErrorCode error = max::ErrorCode::NoFill;
    };
    std::vector<Outcome> sequence;
    max::ErrorCode error = max::ErrorCode::NoFill;
    bool showFails = false;  // every show fails to display
    size_t next = 0;
};

struct LoadResult {
    bool fill = false;
    max::ErrorCode error = max::ErrorCode::NoFill;
    double latency = 0;
};

// The units the test networks know, and their timings, from the "sandbox"
// section of the ad settings. A unit id they do not know (the "ENTER_…_HERE"
// placeholders above all) always fails to load.
class SandboxUnits {
public:
    static constexpr unsigned kDefaultSeed = 20240601;
    SandboxUnits();
    void Configure(const Json& sandboxSection);

    LoadResult NextLoad(const std::string& unitId);
    bool ShowFails(const std::string& unitId) const;
    static bool IsPlaceholder(const std::string& unitId);

    double admobInitSeconds = 0.5;
    double maxInitSeconds = 0.8;
    double viewRetrySeconds = 30;   // a banner or MREC that failed tries again
    double rewardedSeconds = 5;     // countdown of a rewarded ad
    double unknownUnitLatency = 0.5;
    max::ErrorCode unknownUnitError = max::ErrorCode::InvalidAdUnitId;

private:
    std::map<std::string, UnitBehaviour> units_;
    double Roll();
    std::mt19937 random_;
};

}  // namespace pz::sandbox
