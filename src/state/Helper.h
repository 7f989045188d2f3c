#pragma once
#include "platform/scene/Rendering.h"

namespace pz {

class GameObject;

// Grants that change the save record and save it, and the texture swap for a
// player's model.
class Helper {
public:
    static void RemoveAds();
    // An assignment: a smaller count locks levels again.
    static void UnlockAllLevels(int _levels);
    static void UnlockAllPlayers();
    // Three saves: ads, players, then 25 levels.
    static void UnlockEverything();
    // Puts the texture on "_MainTex" of every material whose name contains
    // "_Body", skinned renderers first, then rigid ones; active objects only.
    static void SetTextures(GameObject* refObject, Texture refTextures);
};

}  // namespace pz
