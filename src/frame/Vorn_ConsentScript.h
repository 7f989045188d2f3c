#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "state/SceneNames.h"

namespace pz {

// The consent dialog of the first scene. It asks at every launch until the
// user has said yes once; either answer goes on to the splash.
class Vorn_ConsentScript : public Component {
public:
    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;
    std::string SplashScreen = scene_names::kSplashScreen;
    Ref<GameObject> dialog;

    void Start() override;

    // Button handlers.
    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();

private:
    void ShowDialog(bool on);
};

}  // namespace pz
