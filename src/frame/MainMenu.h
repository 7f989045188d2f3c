#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene/UI.h"

namespace pz {

// The pizza game's menu ("MainMenu"): play shows the loading screen and
// leads to the pizza choice; the other buttons open the store's page of the
// game, the maker's page and the privacy policy.
class MainMenu : public Component {
public:
    Ref<GameObject> LoadingPanel;
    Ref<Image> FillBar;
    // Set with the scene from the game's links (one place for all of them).
    std::string storeHost;         // "play.google.com"
    std::string packageId;         // the game's own package identifier
    std::string developerId;       // the maker's developer identifier
    std::string privacyPolicyUrl;  // an http or https address

    // The settings panel: the same switches as the arcade's menu, the hint
    // hand, and the consent answer behind the grown-up gate. Each switch is a
    // pair of ON and OFF pictures, one shown.
    struct Switch {
        Ref<GameObject> on, off;
    };
    Ref<GameObject> settingsPanel;
    Switch sound, music, hintHand, consent;
    // Asks a grown-up first and runs the given step once one has answered.
    std::function<void(std::function<void()>)> askGrownUp;
    Ref<GameObject> quitDialog;  // "Leave the game?"

    void Start() override;

    void loadingScreen();
    void RateUs();
    void MoreGames();
    void PrivacyPolicy();

    void OpenSettings();
    void ToggleSound();
    void ToggleMusic();
    void ToggleHintHand();
    void ChangeConsent();  // behind the grown-up gate
    void AskQuit();
    void Quit();
    // Shows each switch as the save file and the settings store have it.
    void ShowSwitches();

    // The store pages, the identifier encoded as a query value; empty when a
    // part is missing.
    std::string AppDetailsUrl() const;
    std::string DeveloperUrl() const;

private:
    void Open(const std::string& url, const char* what);
};

}  // namespace pz
