/*
 * Builds the sandbox ad networks from the app's ads configuration, registers them with AdNetworks
 * and takes them down again. One Installed record owns the stage, the units and both networks,
 * while AdNetworks is given plain pointers, so they must be cleared there before the record lets
 * go.
 */
#include "backends/sandbox_ads/SandboxAds.h"

#include <memory>

#include "backends/sandbox_ads/SandboxAdMob.h"
#include "backends/sandbox_ads/SandboxMaxSdk.h"
#include "backends/sandbox_ads/SandboxStage.h"
#include "backends/sandbox_ads/SandboxUnits.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdsConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"

namespace pz {

namespace {
struct Installed {
    std::shared_ptr<sandbox::SandboxStage> stage;
    std::shared_ptr<sandbox::SandboxUnits> units;
    std::unique_ptr<sandbox::SandboxAdMob> admob;
    std::unique_ptr<sandbox::SandboxMaxSdk> max;
};
// Created on the first call, so code that runs during static initialisation can use it too.
Installed& Current() {
    static Installed installed;
    return installed;
}
// A fresh process has no sandbox networks until the app installs them.
const ProcessState::Joined uninstall{[] { UninstallSandboxAdNetworks(); }};
}  // namespace

void InstallSandboxAdNetworks(Engine& engine, const std::string& assetsDir) {
    // Clears any earlier installation first, so installing twice replaces the networks.
    UninstallSandboxAdNetworks();
    const Json& config = AdsConfig::Load(AdsConfig::PathIn(assetsDir));
    auto& now = Current();
    now.stage = std::make_shared<sandbox::SandboxStage>(engine);
    now.units = std::make_shared<sandbox::SandboxUnits>();
    // Settings are in place before either network receives the units.
    now.units->Configure(AdsConfig::Section(config, "sandbox"));
    now.admob = std::make_unique<sandbox::SandboxAdMob>(now.stage, now.units, engine.handOver());
    now.max = std::make_unique<sandbox::SandboxMaxSdk>(now.stage, now.units);
    AdNetworks::Install(now.admob.get(), now.max.get());
}

void UninstallSandboxAdNetworks() {
    auto& now = Current();
    // Clears the registry only while it still points at this AdMob object, leaving networks
    // installed by others alone. With nothing installed, the whole function has no effect.
    if (now.admob && AdNetworks::AdMob() == now.admob.get()) AdNetworks::Clear();
    now.max.reset();
    now.admob.reset();
    now.units.reset();
    now.stage.reset();
}

// These return null when nothing is installed, and their pointers last until the next install or
// uninstall.
sandbox::SandboxAdMob* InstalledSandboxAdMob() { return Current().admob.get(); }
sandbox::SandboxMaxSdk* InstalledSandboxMaxSdk() { return Current().max.get(); }
sandbox::SandboxUnits* InstalledSandboxUnits() { return Current().units.get(); }

}  // namespace pz
