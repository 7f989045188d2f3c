#pragma once
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace pz {

// The rule of a component that exists once per process and outlives scene
// loads (the ad manager, the music keeper): the first one registers and its
// object survives scene loads; a later copy removes its own object, made
// inactive at once because the destroy waits for the end of the frame and
// nothing on the copy may start meanwhile. A registered one already on its way
// out counts as absent. True when `self` is the one kept.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T& self) {
    T* kept = instance.get();
    if (kept && kept != &self && !kept->destroyPending()) {
        GameObject& go = self.gameObject();
        go.SetActive(false);
        Destroy(&go);
        return false;
    }
    instance = &self;
    DontDestroyOnLoad(&self.gameObject());
    return true;
}

}  // namespace pz
