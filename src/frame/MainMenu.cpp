/*
 * Runs the main menu's buttons and settings switches. Each toggle writes its value to the save
 * data or to PlayerPrefs, stores it, and then calls ShowSwitches, which reads everything back, so
 * the pictures follow the stored state. Start must load the progress before the first such
 * reading. The link buttons build an address and pass it through Open, which refuses anything but
 * a web address.
 */
#include "frame/MainMenu.h"

#include <cctype>

#include "frame/PizzaLoadingScreen.h"
#include "frame/Vorn_ConsentScript.h"
#include "frame/PizzaLoadingScreen.h"
#include "platform/core/Log.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UnsetSafe.h"
#include "platform/services/System.h"
#include "state/SaveData.h"
#include "state/SettingsKeys.h"
#include "state/GameManager.h"
#include "state/SceneNames.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {

// A query value as the address must carry it: letters, digits and -._~ as
// they are, every other byte as %XX, so an identifier cannot add to the query.
std::string QueryValue(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes matter here: a negative char would be an invalid argument to isalnum and a
    // negative index into hex.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space, 0x20, becomes %20.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Refuses slashes, colons and question marks, so a host value cannot bring its own path, port or
// query.
bool IsHostName(const std::string& host) {
    if (host.empty()) return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '-' && c != '.') return false;
    return true;
}

std::string StorePage(const std::string& host, const char* path, const std::string& id) {
    // The empty result fails the prefix test in Open, which then logs a warning instead of opening
    // a broken address.
    if (!IsHostName(host) || id.empty()) return {};
    return "https://" + host + path + "?id=" + QueryValue(id);
}

// The kitchen's pointing hand reads the same key: on unless set to 0.
bool HintHandOn() { return PlayerPrefs::GetInt(settings_keys::kHintHand, 1) != 0; }

bool IsWebPage(const std::string& url) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // case-sensitive prefix test.
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

void MainMenu::Start() {
    Vorn_SaveLoad::LoadProgressOnce();
    ShowSwitches();
}

void MainMenu::ShowSwitches() {
    const SaveData& save = SaveData::Instance();
    auto show = [](const Switch& s, bool on) {
        Show(s.on, on);
        Show(s.off, !on);
    };
    show(sound, save.isSound);
    show(music, save.isMusic);
    show(hintHand, HintHandOn());
    show(consent, PlayerPrefs::GetInt(settings_keys::kIsFirstTime, 0) == 1);
    // Applied together with the pictures, so a toggle is heard at once and the saved choice takes
    // effect when the menu starts.
    AudioListener::SetChannels(save.isSound, save.isMusic);
}

void MainMenu::OpenSettings() {
    ShowSwitches();
    Show(settingsPanel, true);
}

void MainMenu::ToggleSound() {
    SaveData::Instance().isSound = !SaveData::Instance().isSound;
    Vorn_SaveLoad::SaveProgress();
    ShowSwitches();
}

void MainMenu::ToggleMusic() {
    SaveData::Instance().isMusic = !SaveData::Instance().isMusic;
    Vorn_SaveLoad::SaveProgress();
    ShowSwitches();
}

void MainMenu::ToggleHintHand() {
    PlayerPrefs::SetInt(settings_keys::kHintHand, HintHandOn() ? 0 : 1);
    PlayerPrefs::Save();
    ShowSwitches();
}

void MainMenu::ChangeConsent() {
    // The answer may come after the menu is gone; the change is then still stored and only the
    // redraw is skipped.
    Ref<MainMenu> self(this);
    auto change = [self] {
        // Read inside the step, so the flip starts from the answer stored when the step runs, not
        // when the button was pressed.
        bool accepted = PlayerPrefs::GetInt(settings_keys::kIsFirstTime, 0) == 1;
        PlayerPrefs::SetInt(settings_keys::kIsFirstTime, accepted ? 0 : 1);
        PlayerPrefs::Save();
        if (self) self->ShowSwitches();
    };
    if (askGrownUp) askGrownUp(change);
    else change();
}

void MainMenu::AskQuit() {
    // Once the loading panel is up a scene change is under way, so the quit dialog stays closed.
    if (LoadingPanel && LoadingPanel->activeInHierarchy()) return;
    Show(quitDialog, true);
}

void MainMenu::Quit() { Application::Quit(); }

void MainMenu::loadingScreen() {
    if (GameObject* panel = LoadingPanel.get()) panel->SetActive(true);
    StartCoroutine(PizzaLoadingScreen(FillBar, scene_names::kSelection, "MainMenu"));
}

std::string MainMenu::AppDetailsUrl() const { return StorePage(storeHost, "/store/apps/details", packageId); }
std::string MainMenu::DeveloperUrl() const { return StorePage(storeHost, "/store/apps/developer", developerId); }

void MainMenu::RateUs() { Open(AppDetailsUrl(), "the game's store page"); }
void MainMenu::MoreGames() { Open(DeveloperUrl(), "the maker's store page"); }
void MainMenu::PrivacyPolicy() { Open(privacyPolicyUrl, "the privacy policy"); }

void MainMenu::Open(const std::string& url, const char* what) {
    if (!IsWebPage(url)) {
        Debug::LogWarning(std::string("MainMenu: no web address for ") + what + "; nothing opened");
        return;
    }
    Application::OpenURL(url);
}

}  // namespace pz
