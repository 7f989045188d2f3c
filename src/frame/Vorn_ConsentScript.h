#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "state/SceneNames.h"

namespace pz {

// The consent dialog of the first scene. It asks at every launch until a
// grown-up has said yes once; either answer goes on to the splash. "Yes" is
// a grown-up's answer: it passes the grown-up gate first. "No" needs no one:
// it gives nothing away and the dialog asks again next time.
class Vorn_ConsentScript : public Component {
public:
    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;
    std::string SplashScreen = scene_names::kSplashScreen;
    Ref<GameObject> dialog;

    void Start() override;

    // Button handlers.
    void Yes();  // asks the grown-up gate, then Accept()
    void No();
    void Accept();
    void openPrivacyPolicy();
    void openTermPolicy();

    // For the settings: the answer stored now, and a parent's change of it,
    // through the grown-up gate. `done` (when set) runs once it is stored.
    static bool Accepted();
    static void ChangeAnswer(bool accepted, std::function<void()> done = {});

private:
    void ShowDialog(bool on);
};

}  // namespace pz
