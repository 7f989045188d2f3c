/*
 * Forwards the scene calls of components to the current Engine and keeps no state of its own;
 * without an active scene, the name comes back empty.
 */
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace pz {

void SceneManager::LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}
std::string SceneManager::ActiveSceneName() {
    Scene* s = Engine::Current().activeScene();
    return s ? s->name : std::string();
}
Scene* SceneManager::ActiveScene() { return Engine::Current().activeScene(); }

}  // namespace pz
