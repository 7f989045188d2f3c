/*
 * Small building blocks for station scenes: objects that start hidden, players with named states,
 * sounds, pictures, and a conversion from seconds to frames. The makers create objects in whatever
 * scene is being built, so tests call them from inside the callback they register for a scene and
 * later look the objects up by name.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "support/HeadlessWorld.h"

namespace pz::test {

// Small makers for station tests: hidden objects, players with named states,
// sounds, and frame counting on the fixed 1/60 s clock.
struct StationWorld {

    static GameObject* Hidden(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(false);
        return go;
    }
    static Animator* Player(const std::string& name, const std::vector<std::string>& states) {
        GameObject* go = Hidden(name);
        auto* a = go->AddComponent<Animator>();
        for (const auto& s : states) a->AddClip(AnimationClip{s, 1, false, {}});
        return a;
    }
    static AudioSource* Sound(const std::string& name) {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->clip = AudioClip{"sounds/" + name, 5};
        return s;
    }
    static Image* Picture(const std::string& name, const std::string& sprite = "") {
        auto* img = GameObject::Create(name)->AddComponent<Image>();
        img->sprite = sprite;
        return img;
    }
    // A null reference counts as off, so a false result can mean hidden or absent.
    static bool On(const Ref<GameObject>& go) { return go && go->activeSelf(); }
    // Adding 0.5 rounds to the nearest frame: 1.1 s gives 66, whichever side of 66 the product
    // lands on.
    static int Frames(double seconds) { return int(seconds * 60 + 0.5); }

    HeadlessWorld w;
};

}  // namespace pz::test
