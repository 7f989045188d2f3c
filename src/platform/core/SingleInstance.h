#pragma once
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneQuery.h"

namespace pz {

// The one "live" test of every single-instance rule: registered, not freed,
// and not on its way out, itself or through an object it belongs to. So a
// controller left from an earlier visit of a scene counts as absent.
template <class T>
T* LiveInstance(const Ref<T>& instance) {
    T* t = instance.get();
    return t && !OnItsWayOut(*t) ? t : nullptr;
}

// Registers `self` unless another live one is registered. True when `self`
// is the registered one.
template <class T>
bool RegisterUnlessLive(Ref<T>& instance, T& self) {
    if (T* live = LiveInstance(instance); live && live != &self) return false;
    instance = &self;
    return true;
}

// The rule of a component that exists once per process and outlives scene
// loads (the ad manager, the music keeper): the first one registers and its
// object survives scene loads; a later copy removes its own object, made
// inactive at once because the destroy waits for the end of the frame and
// nothing on the copy may start meanwhile. True when `self` is the one kept.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T& self) {
    if (!RegisterUnlessLive(instance, self)) {
        GameObject& go = self.gameObject();
        go.SetActive(false);
        Destroy(&go);
        return false;
    }
    DontDestroyOnLoad(&self.gameObject());
    return true;
}

}  // namespace pz
