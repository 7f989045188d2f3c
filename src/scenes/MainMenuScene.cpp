#include "scenes/MainMenuScene.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "scenes/MotionPresets.h"
#include "scenes/SceneParts.h"

namespace pz {

using namespace parts;

void BuildMainMenuScene() {
    MainCamera();
    MakeMusic();
    Ref<AudioSource> sfx = MakeSoundEffects();

    GameObject* canvas = MakeCanvas();
    MakeImage("Background", canvas, "art/menu_background", {1280, 720}, {0, 0});

    // The banner hangs from the awning; its title line is 20 px above its middle.
    constexpr Vector2 kBanner{760, 160};
    Image* banner = MakeImage("TitleBanner", canvas, "art/title_banner", kBanner, ScreenPoint(640, 104));
    MakeText("Title", &banner->gameObject(), "Pizza Chef", 64, {560, 90}, PictureOffset(kBanner, 380, 60), kCream,
             true);

    // menu_background keeps x 260-990, y 160-575 clear.
    Text* note = MakeText("ComingSoon", canvas, "The kitchen opens soon!", 36, {700, 60}, ScreenPoint(640, 525),
                          kDarkText, true);
    GameObject* noteObject = &note->gameObject();
    noteObject->SetActive(false);
    Ref<GameObject> noteRef(noteObject);

    Button* play = MakeButton("PlayButton", canvas, "art/button_play", {240, 240}, ScreenPoint(640, 368), {}, sfx,
                              nullptr, "sounds/pop");
    Ref<Button> playRef(play);
    // The banner pops in; the play button, the thing to touch next, breathes.
    motion::AddPopIn(canvas, {&banner->gameObject()});
    motion::AddPulse(&play->gameObject());
    play->AddListener([noteRef, playRef] {
        Debug::Log("MainMenu: play pressed; the pizza kitchen is not open yet");
        if (!noteRef || !playRef) return;
        noteRef->SetActive(true);
        // A new press keeps the note up for the full time again.
        playRef->CancelInvoke();
        playRef->Invoke([noteRef] { if (noteRef) noteRef->SetActive(false); }, kComingSoonSeconds);
    });
}

}  // namespace pz
