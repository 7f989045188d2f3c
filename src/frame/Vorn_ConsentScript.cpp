/*
 * Asks for consent, stores a yes in PlayerPrefs and moves on to the splash scene. Start either
 * shows the dialog or, with an answer already stored, goes straight on. Both ways out tell
 * MyAdsManager that the question is settled before they load the next scene. The static methods
 * read and change the same key without needing a dialog.
 */
#include "frame/Vorn_ConsentScript.h"

#include "ads/MyAdsManager.h"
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
        // No() serves here only as the way onward: it writes nothing, so the stored yes survives.
        No();
        return;
    }
    ShowDialog(true);
}

void Vorn_ConsentScript::Yes() {
    // The gate answers later, perhaps after this component is gone; the weak handle then turns the
    // answer into nothing.
    Ref<Vorn_ConsentScript> self(this);
    Application::AskGrownUp("Say yes to our privacy policy and terms", [self] {
        if (self) self->Accept();
    });
}

void Vorn_ConsentScript::Accept() {
    PlayerPrefs::SetInt(settings_keys::kIsFirstTime, 1);
    // Flushed before the scene change, so the yes is on disk even if the game closes soon after.
    PlayerPrefs::Save();
    MyAdsManager::ConsentAnswered();
    SceneManager::LoadScene(SplashScreen);
    ShowDialog(false);
}

void Vorn_ConsentScript::No() {
    // Nothing stored, so the dialog comes back at the next launch.
    MyAdsManager::ConsentAnswered();
    ShowDialog(false);
    SceneManager::LoadScene(SplashScreen);
}

bool Vorn_ConsentScript::Accepted() { return PlayerPrefs::GetInt(settings_keys::kIsFirstTime, 0) == 1; }

void Vorn_ConsentScript::ChangeAnswer(bool accepted, std::function<void()> done) {
    const char* what = accepted ? "Say yes to our privacy policy and terms" : "Take back the yes: ask again at every start";
    // Captures only the new answer and the callback, so the change completes whatever happens to
    // the caller's screen; done must guard its own objects.
    Application::AskGrownUp(what, [accepted, done = std::move(done)] {
        PlayerPrefs::SetInt(settings_keys::kIsFirstTime, accepted ? 1 : 0);
        PlayerPrefs::Save();
        Debug::Log(std::string("Consent: a grown-up changed the answer to ") + (accepted ? "yes" : "no"));
        if (done) done();
    });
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
