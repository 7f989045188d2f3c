#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/scene/Audio.h"

namespace pz {

// Shorthands for the references a scene fills in, any of which it may have
// left unset: each does nothing then.
inline void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
inline void Show(const Ref<GameObject>& go, bool on) { Show(go.get(), on); }
inline void Switch(const Ref<AudioSource>& s, bool on) {
    if (AudioSource* a = s.get()) a->SetEnabled(on);
}
// A source switched off (sound off in the settings) or on a hidden object stays quiet.
inline void Play(const Ref<AudioSource>& s) {
    if (AudioSource* a = s.get(); a && a->isActiveAndEnabled()) a->Play();
}

}  // namespace pz
