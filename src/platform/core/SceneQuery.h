#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace pz {

// Destroyed this frame, itself or through an object it belongs to.
inline bool OnItsWayOut(const Component& c) {
    if (c.destroyPending()) return true;
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (g->destroyPending()) return true;
    return false;
}

// Every component of kind T in `scenes`, in scene and hierarchy order, leaving
// out what is on its way out.
template <class T> std::vector<T*> ObjectsOfType(const std::vector<Scene*>& scenes, bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene* s : scenes)
        for (auto& r : s->roots())
            for (auto* t : r->GetComponentsInChildren<T>(includeInactive))
                if (!OnItsWayOut(*t)) out.push_back(t);
    return out;
}

}  // namespace pz
