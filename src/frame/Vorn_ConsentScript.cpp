#include "frame/Vorn_ConsentScript.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/services/System.h"
#include "state/SettingsKeys.h"

namespace pz {

void Vorn_ConsentScript::Start() {
    // Kept in memory only; it reaches the disk with the next flush of the store.
    if (!PlayerPrefs::HasKey(settings_keys::kIsFirstTime)) PlayerPrefs::SetInt(settings_keys::kIsFirstTime, 0);

    if (PlayerPrefs::GetInt(settings_keys::kIsFirstTime) != 0) {
        No();
        return;
    }
    ShowDialog(true);
}

void Vorn_ConsentScript::Yes() {
    PlayerPrefs::SetInt(settings_keys::kIsFirstTime, 1);
    PlayerPrefs::Save();
    SceneManager::LoadScene(SplashScreen);
    ShowDialog(false);
}

void Vorn_ConsentScript::No() {
    // Nothing stored, so the dialog comes back at the next launch.
    ShowDialog(false);
    SceneManager::LoadScene(SplashScreen);
}

void Vorn_ConsentScript::openPrivacyPolicy() { Application::OpenURL(PrivacyPolicyLink); }

void Vorn_ConsentScript::openTermPolicy() { Application::OpenURL(TermConditionsLink); }

void Vorn_ConsentScript::ShowDialog(bool on) {
    if (GameObject* d = dialog.get()) {
        d->SetActive(on);
        return;
    }
    Debug::LogWarning("Vorn_ConsentScript on '" + gameObject().name + "' has no dialog to " +
                      (on ? "show" : "hide"));
}

}  // namespace pz
