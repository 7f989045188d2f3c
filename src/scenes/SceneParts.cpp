/*
 * Small builders from which scenes assemble their pictures, texts, buttons and sounds. Points
 * given in picture or screen pixels are turned into offsets from the middle, and MakeButton is
 * made of MakeImage and MakeText, so a change in those two shows in the buttons as well. Builders
 * return a plain pointer to what they just created, which the caller may go on adjusting.
 */
#include "scenes/SceneParts.h"

#include "frame/BgSoundController.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"

namespace pz::parts {

// A bad string is only logged and the caller still gets a colour back, so a slip in one does not
// stop the scene from being built.
Color Hex(const char* rgb) {
    Color c;
    if (!Color::FromHex(rgb, c)) Debug::LogWarning(std::string("Not a colour: ") + rgb);
    return c;
}

Vector3 PictureOffset(Vector2 pictureSize, float px, float py) {
    // On an 880x560 picture the point (820, 58) becomes (380, 222): right of the middle and above
    // it.
    return {px - pictureSize.x * 0.5f, pictureSize.y * 0.5f - py, 0};
}

Vector3 ScreenPoint(float px, float py) {
    return PictureOffset({float(Screen::width), float(Screen::height)}, px, py);
}

GameObject* MainCamera() {
    GameObject* go = GameObject::Create("MainCamera");
    go->tag = "MainCamera";
    go->AddComponent<Camera>();
    return go;
}

GameObject* MakeCanvas(int sortingOrder) {
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

Image* MakeImage(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size, Vector3 at,
                 bool catchesPointer) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    img->size = size;
    img->raycastTarget = catchesPointer;
    return img;
}

Text* MakeText(const std::string& name, GameObject* parent, const std::string& text, int fontSize, Vector2 size,
               Vector3 at, const char* color, bool bold) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->size = size;
    t->color = Hex(color);
    t->bold = bold;
    t->alignment = Text::Align::Center;
    return t;
}

Button* MakeButton(const std::string& name, GameObject* parent, const std::string& sprite, Vector2 size, Vector3 at,
                   const LabelStyle& label, Ref<AudioSource> sound, std::function<void()> onClick,
                   const char* clickClip) {
    Image* img = MakeImage(name, parent, sprite, size, at, true);
    GameObject* go = &img->gameObject();
    // Without label text no child is made, as for the close buttons, which have only their
    // picture.
    if (!label.text.empty())
        MakeText("Label", go, label.text, label.fontSize, label.size, label.at, label.color, label.bold);
    auto* b = go->AddComponent<Button>();
    // Added before onClick, so the sound is asked for before onClick can hide or change anything.
    // A missing source just means a silent press.
    b->AddListener([sound, clip = std::string(clickClip)] {
        if (AudioSource* s = sound.get()) s->PlayOneShot(AudioClip{clip});
    });
    // An empty function is left out, since calling one would throw.
    if (onClick) b->AddListener(std::move(onClick));
    return b;
}

AudioSource* MakeSoundEffects(const std::string& name, const std::string& clip) {
    GameObject* go = GameObject::Create(name);
    auto* source = go->AddComponent<AudioSource>();
    if (!clip.empty()) source->clip = AudioClip{clip};
    return source;
}

GameObject* MakeMusic(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<BgSoundController>();
    auto* music = go->AddComponent<AudioSource>();
    music->clip = AudioClip{kMusicLoop};
    music->loop = true;
    music->playOnAwake = true;
    music->isMusic = true;
    return go;
}

}  // namespace pz::parts
