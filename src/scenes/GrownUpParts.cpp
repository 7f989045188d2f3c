#include "scenes/GrownUpParts.h"

#include "frame/DoneNotice.h"
#include "platform/scene/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/System.h"
#include "platform/scene/UI.h"
#include "scenes/SceneParts.h"

namespace pz::parts {

void AskGrownUpToBuy(const std::string& what, const std::string& picture, const std::string& doneLine,
                     std::function<void()> act) {
    Application::AskGrownUp(what, [picture, doneLine, act = std::move(act)] {
        if (act) act();
        ShowDoneNotice(picture, doneLine);
    });
}

void ShowDoneNotice(const std::string& picture, const std::string& line) {
    // A newer notice takes the place of one still showing.
    if (auto* shown = Engine::Current().FindObjectOfType<DoneNotice>()) Destroy(&shown->gameObject());
    Debug::Log("Done: " + line);
    GameObject* root = GameObject::Create("DoneNotice");
    root->AddComponent<Canvas>()->sortingOrder = 39000;  // over the scene and its dialogs, under the gate
    root->AddComponent<DoneNotice>();
    auto* sound = root->AddComponent<AudioSource>();
    sound->PlayOneShot(AudioClip{"sounds/ding"});
    // Up top, away from the banner and from the buttons of the dialogs below.
    constexpr Vector2 kPanel{760, 120};
    Image* panel = MakeImage("Panel", root, "art/message_panel", kPanel, ScreenPoint(640, 130));
    panel->raycastTarget = false;  // the game goes on under it
    MakeImage("Picture", &panel->gameObject(), picture, {96, 96}, PictureOffset(kPanel, 80, 60));
    MakeText("Line", &panel->gameObject(), line, 40, {560, 80}, PictureOffset(kPanel, 430, 60), kDarkText, true);
}

}  // namespace pz::parts
