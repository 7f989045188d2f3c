#pragma once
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

    void Start() override;

    void loadingScreen();
    void RateUs();
    void MoreGames();
    void PrivacyPolicy();

    // The store pages, the identifier encoded as a query value; empty when a
    // part is missing.
    std::string AppDetailsUrl() const;
    std::string DeveloperUrl() const;

private:
    void Open(const std::string& url, const char* what);
};

}  // namespace pz
