#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "ads/MyAdsManager.h"
#include "backends/sandbox_ads/SandboxAdMob.h"
#include "backends/sandbox_ads/SandboxAds.h"
#include "backends/sandbox_ads/SandboxMaxSdk.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdsConfig.h"
#include "platform/data/Files.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/UI.h"
#include "scenes/AdsSetup.h"
#include "state/SaveData.h"
#include "support/HeadlessWorld.h"

namespace pz::test {

// Counts presses that reach the game under an ad.
struct PressCounter : Component {
    int presses = 0;
    void OnMouseDown() override { presses++; }
};

// A game scene with a button and a collider in the middle of the screen and
// the ads manager, over the test networks configured by a file of our own.
struct SandboxFixture : ::testing::Test {
    HeadlessWorld w;
    TempDir assets;
    int playClicks = 0;

    // Quick networks: every test unit of AdMob fills after 0.2 s.
    static constexpr const char* kQuickConfig = R"({
      "manager": { "adsType": "TestAds" },
      "sandbox": {
        "admobInitSeconds": 0, "maxInitSeconds": 0.1, "unknownUnitLatency": 0.1, "rewardedSeconds": 5,
        "units": {
          "ca-app-pub-3940256099942544/6300978111": { "latency": 0.2 },
          "ca-app-pub-3940256099942544/1033173712": { "latency": 0.2 },
          "ca-app-pub-3940256099942544/5224354917": { "latency": 0.2 }
        }
      }
    })";

    void WriteConfig(const std::string& text) {
        std::string error;
        Files::EnsurePrivateFolder(Files::Join(assets.path, "ads"), error);
        std::ofstream(AdsConfig::PathIn(assets.path)) << text;
    }
    // Installs the networks and loads the game scene; the manager starts next frame.
    MyAdsManager* StartGame(const std::string& config = kQuickConfig) {
        if (!config.empty()) WriteConfig(config);
        InstallSandboxAdNetworks(w.engine, assets.path);
        std::string dir = assets.path;
        w.engine.RegisterScene("Game", [this, dir]() {
            CreateAdsManagerObject(dir);
            auto* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<Camera>();
            auto* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            auto* play = GameObject::Create("Play", canvas);
            play->AddComponent<Image>()->size = {300, 120};
            play->AddComponent<Button>()->AddListener([this] { playClicks++; });
            play->localPosition = {0, -100, 0};
            auto* pizza = GameObject::Create("Pizza");
            pizza->AddComponent<BoxCollider2D>()->size = {200, 200};
            pizza->AddComponent<PressCounter>();
            pizza->localPosition = {300, -200, 0};
        });
        w.Load("Game");
        w.Step();  // the manager's first frame
        // Headless frames outrun real time: let AdMob's own thread finish
        // starting before counting frames on it.
        InstalledSandboxAdMob()->WaitForInitialization();
        return MyAdsManager::Instance();
    }

    GameObject* At(const std::string& path) const { return ResolvePath(w.engine, path); }
    std::string TextAt(const std::string& path) const {
        GameObject* g = At(path);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static bool AudioPaused() { return AudioListener::pause() && AudioListener::volume() == 0; }
    static bool AudioPlaying() { return !AudioListener::pause() && AudioListener::volume() == 1; }

    static constexpr const char* kClose = "SandboxAds/FullScreen/Ad/Close";
    static constexpr const char* kSeconds = "SandboxAds/FullScreen/Ad/Countdown/Seconds";
};

}  // namespace pz::test
