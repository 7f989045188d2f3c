/*
 * Sends addresses and guarded actions through one optional gate, and passes device requests to the
 * current Engine. The gate receives a text and a callback, and the action happens only if it runs
 * that callback. Quitting is a flag on the engine plus a call to the system; CancelQuit lowers the
 * flag alone.
 */
#include "platform/services/System.h"

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/services/WebLinks.h"

namespace pz {

namespace {
Application::UrlGate& Gate() {
    static ProcessState::Value<Application::UrlGate> gate;
    return *gate;
}
}  // namespace

void Application::OpenURL(const std::string& url) {
    // Captures the address by value, since a gate may run this long after the caller's string is
    // gone.
    auto open = [url] { Engine::Current().system().OpenURL(url); };
    // An address that cannot leave the game needs no grown-up: the system refuses it.
    if (Gate() && WebLinks::IsOpenable(url)) Gate()(url, open);
    else open();
}

void Application::SetUrlGate(UrlGate gate) { Gate() = std::move(gate); }

void Application::AskGrownUp(const std::string& what, std::function<void()> go) {
    if (Gate()) Gate()(what, std::move(go));
    else if (go) go();
}

namespace {
Application::OpenFailedNotice& Notice() {
    static Application::OpenFailedNotice notice;
    return notice;
}
}  // namespace

void Application::SetOpenFailedNotice(OpenFailedNotice notice) { Notice() = std::move(notice); }
void Application::OpenFailed(const std::string& url) {
    if (Notice()) Notice()(url);
}

void Application::Quit() {
    Engine& e = Engine::Current();
    // Raised first, so quitRequested() is already true while the system's Quit runs.
    e.quitRequested_ = true;
    e.system().Quit();
}

bool Application::quitRequested() { return Engine::Current().quitRequested_; }
void Application::CancelQuit() { Engine::Current().quitRequested_ = false; }
std::string Application::persistentDataPath() { return Engine::Current().dataFolder(); }
std::string Application::assetsPath() { return Engine::Current().assetsFolder; }

}  // namespace pz
