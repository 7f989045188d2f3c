#pragma once
#include "frame/SplashProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "state/SceneNames.h"

namespace pz {

// The splash: loads the save file once per process, fills its bar over
// waitTime and then opens the pizza main menu.
class Vorn_SplashScreen : public Component {
public:
    static constexpr const char* kNextScene = scene_names::kMainMenu;

    SplashProperties splashProps;

    void Start() override;
    void Update() override;

private:
    Routine LoadAfterWait();

    bool loadNow = false;  // the bar is filling
};

}  // namespace pz
