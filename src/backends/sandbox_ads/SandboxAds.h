#pragma once
#include <string>

namespace pz {
class Engine;
}

namespace pz::sandbox {
class SandboxAdMob;
class SandboxMaxSdk;
class SandboxUnits;
class SandboxStore;
}

namespace pz {

// Puts the two test ad networks behind AdNetworks for `engine`, configured from
// <assetsDir>/ads/ads.json (section "sandbox"). Call once on the game thread
// before the first scene loads; calling again replaces the networks. Their ads
// appear under the keep-alive object "SandboxAds". Nothing leaves the machine.
void InstallSandboxAdNetworks(Engine& engine, const std::string& assetsDir);
// Takes them away again (and off AdNetworks); their ads leave the screen.
void UninstallSandboxAdNetworks();

// The test store behind Stores, its record at `recordPath` (see
// SandboxStore::RecordPathFor); calling again replaces it.
void InstallSandboxStore(Engine& engine, const std::string& recordPath);
void UninstallSandboxStore();
sandbox::SandboxStore* InstalledSandboxStore();

// The installed test networks, or none.
sandbox::SandboxAdMob* InstalledSandboxAdMob();
sandbox::SandboxMaxSdk* InstalledSandboxMaxSdk();
sandbox::SandboxUnits* InstalledSandboxUnits();

}  // namespace pz
