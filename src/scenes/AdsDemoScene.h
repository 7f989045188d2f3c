#pragma once
#include <string>

namespace pz {
class Engine;

// Registers "AdsDemo": two big buttons, "Canvas/Interstitial" and
// "Canvas/Rewarded video", and a count of the rewards received
// ("Canvas/Rewards"). It carries its own ads manager (configured from
// <assetsDir>/ads/ads.json) so it works when started directly; after the first
// scene's manager that copy removes itself.
// An empty assetsDir means the engine's assets folder at the time the scene is built.
void RegisterAdsDemoScene(Engine& engine, const std::string& assetsDir = "");

}  // namespace pz
