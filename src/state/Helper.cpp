/*
 * Grants write to the shared SaveData record and then call SaveProgress, so a change is never left
 * in memory alone. SetTextures is separate: it walks an object's renderers and repaints their body
 * materials.
 */
#include "state/Helper.h"

#include "platform/core/GameObject.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {
void PaintBody(MeshRenderer& renderer, const Texture& texture) {
    // Taken by reference, so the new texture lands in the renderer's own material.
    for (Material& m : renderer.materials)
        if (m.name.find("_Body") != std::string::npos) m.textures["_MainTex"] = texture;
}
}  // namespace

void Helper::RemoveAds() {
    SaveData::Instance().RemoveAds = true;
    Vorn_SaveLoad::SaveProgress();
}

void Helper::UnlockAllLevels(int _levels) {
    SaveData::Instance().LevelsUnlocked = _levels;
    Vorn_SaveLoad::SaveProgress();
}

void Helper::UnlockAllPlayers() {
    for (PlayerProps& p : SaveData::Instance().Players) p.isLocked = false;
    Vorn_SaveLoad::SaveProgress();
}

void Helper::UnlockEverything() {
    RemoveAds();
    UnlockAllPlayers();
    // Sets the count to 25 whatever it was before.
    UnlockAllLevels(25);
}

void Helper::SetTextures(GameObject* refObject, Texture refTextures) {
    // A null object is ignored.
    if (!refObject) return;
    for (auto* skinned : refObject->GetComponentsInChildren<SkinnedMeshRenderer>()) PaintBody(*skinned, refTextures);
    // SkinnedMeshRenderer derives from MeshRenderer here; the rigid pass
    // leaves the skinned ones to the pass above.
    for (auto* rigid : refObject->GetComponentsInChildren<MeshRenderer>())
        if (!dynamic_cast<SkinnedMeshRenderer*>(rigid)) PaintBody(*rigid, refTextures);
}

}  // namespace pz
