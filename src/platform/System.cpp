/*
 * Forwards application-wide requests and paths to the current engine.
 */
#include "platform/System.h"

#include "platform/Engine.h"

namespace pz {

void Application::OpenURL(const std::string& url) { Engine::Current().system().OpenURL(url); }

void Application::Quit() {
    Engine& e = Engine::Current();
    // Set before the system is called, so quitRequested() is already true if that call looks at
    // it.
    e.quitRequested = true;
    e.system().Quit();
}

bool Application::quitRequested() { return Engine::Current().quitRequested; }
std::string Application::persistentDataPath() { return Engine::Current().dataFolder(); }
std::string Application::assetsPath() { return Engine::Current().assetsFolder; }

}  // namespace pz
