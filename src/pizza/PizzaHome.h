#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/scene/UI.h"

namespace pz {

// The way home from a pizza screen: the house button asks first (the pizza
// made so far would be left), and a yes goes through the loading screen to
// the pizza menu.
class PizzaHome : public Component {
public:
    Ref<GameObject> dialog;  // "Go home?", hidden until asked
    Ref<GameObject> LoadingPanel;
    Ref<Image> fillBar;

    void Ask();
    void Stay();
    void GoHome();
    bool asking() const { return dialog && dialog->activeSelf(); }
    bool leaving() const { return leaving_; }

private:
    bool leaving_ = false;
};

}  // namespace pz
