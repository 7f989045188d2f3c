#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/scene/UI.h"

namespace pz {

// The way home from a pizza screen, and one screen back: the house button
// asks first (the pizza made so far would be left), and a yes goes through
// the loading screen to the pizza menu. Escape and the phone's back key go
// back one screen, asking first (with the same pictures) only when the work
// done on this one would be lost.
class PizzaHome : public Component {
public:
    // One step back from where the child is now.
    struct Step {
        std::string scene;              // the screen before, started again from its beginning
        std::function<void()> inScene;  // or a step back inside this scene (taken when set)
        bool losesWork = false;         // the child has done something here: ask first
    };

    Ref<GameObject> dialog;      // "Go home?", hidden until asked
    Ref<GameObject> backDialog;  // "Go back?", hidden until asked
    Ref<GameObject> LoadingPanel;
    Ref<Image> fillBar;
    // Where back leads from the screen shown now; unset, to the pizza menu without asking.
    std::function<Step()> backStep;

    void Ask();
    void Stay();  // the stay of either question
    void GoHome();
    // What one press of the back key does when no dialog is open.
    void Back();
    // The yes of "Go back?".
    void GoBack();
    bool asking() const { return dialog && dialog->activeSelf(); }
    bool leaving() const { return leaving_; }

private:
    bool Busy() const;
    void Take(const Step& step);
    void Leave(const std::string& scene);

    bool leaving_ = false;
    Step pending_;
};

}  // namespace pz
