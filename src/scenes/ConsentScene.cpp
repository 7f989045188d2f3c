#include "scenes/ConsentScene.h"

#include "ads/MyAdsManager.h"
#include "frame/Vorn_ConsentScript.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/services/System.h"
#include "scenes/AdsSetup.h"
#include "scenes/MotionPresets.h"
#include "scenes/SceneParts.h"

namespace pz {

using namespace parts;

namespace {

// consent_panel.svg, 880x560: header band y 0-113 with the title area
// x 130-860; the body below holds the message, the links and the answers.
constexpr Vector2 kPanel{880, 560};
constexpr Vector2 kAnswerSize{300, 120};  // button_yes / button_no
constexpr Vector2 kLinkSize{360, 96};     // button_link

// button_yes / button_no: icon at the left, label x 105-285, middle y 56.
LabelStyle AnswerLabel(const char* text) {
    return {text, 40, {180, 80}, PictureOffset(kAnswerSize, 195, 56), "#ffffff", true};
}
// button_link: label x 92-335, middle y 48.
LabelStyle LinkLabel(const char* text) {
    return {text, 30, {243, 80}, PictureOffset(kLinkSize, 213.5f, 48), kDarkText, true};
}

}  // namespace

void BuildConsentScene() {
    MainCamera();
    MakeMusic();
    // The ad manager lives from the first scene on; it asks the networks for
    // nothing until the dialog has an answer.
    CreateAdsManagerObject(Application::assetsPath())->GetComponent<MyAdsManager>()->waitForConsent = true;
    Ref<AudioSource> sfx = MakeSoundEffects();

    auto* consent = GameObject::Create("ConsentManager")->AddComponent<Vorn_ConsentScript>();
    consent->PrivacyPolicyLink = kPrivacyPolicyUrl;
    consent->TermConditionsLink = kTermsUrl;
    Ref<Vorn_ConsentScript> c(consent);

    GameObject* canvas = MakeCanvas();
    MakeImage("Background", canvas, "art/consent_background", Screen::size, {0, 0});

    // The panel catches the pointer so nothing behind it reacts while it shows.
    GameObject* dialog = &MakeImage("Dialog", canvas, "art/consent_panel", kPanel, {0, 0}, true)->gameObject();
    consent->dialog = dialog;
    dialog->SetActive(false);  // shown by the consent script when it has to ask

    Text* title = MakeText("Title", dialog, "Hello, grown-ups!", 56, {730, 100}, PictureOffset(kPanel, 495, 58), kCream, true);
    Text* message = MakeText("Message", dialog,
             "Before this game uses any data, we ask you first. "
             "You can read our privacy policy and terms here. Is that OK?",
             30, {800, 150}, PictureOffset(kPanel, 440, 201), kDarkText);

    MakeButton("PrivacyButton", dialog, "art/button_link", kLinkSize, PictureOffset(kPanel, 240, 340),
               LinkLabel("Privacy Policy"), sfx, [c] { if (c) c->openPrivacyPolicy(); });
    MakeButton("TermsButton", dialog, "art/button_link", kLinkSize, PictureOffset(kPanel, 640, 340),
               LinkLabel("Terms"), sfx, [c] { if (c) c->openTermPolicy(); });
    MakeButton("YesButton", dialog, "art/button_yes", kAnswerSize, PictureOffset(kPanel, 270, 476),
               AnswerLabel("Yes"), sfx, [c] { if (c) c->Yes(); });
    MakeButton("NoButton", dialog, "art/button_no", kAnswerSize, PictureOffset(kPanel, 610, 476),
               AnswerLabel("No"), sfx, [c] { if (c) c->No(); });

    // When the dialog shows, its words pop in. The buttons stay still and in
    // place from the first moment, so neither answer is pushed or delayed.
    motion::AddPopIn(dialog, {&title->gameObject(), &message->gameObject()});
}

}  // namespace pz
