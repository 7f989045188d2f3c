#include "frame/MainMenu.h"

#include <cctype>

#include "frame/PizzaLoadingScreen.h"
#include "platform/core/Log.h"
#include "platform/services/System.h"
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
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool IsHostName(const std::string& host) {
    if (host.empty()) return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '-' && c != '.') return false;
    return true;
}

std::string StorePage(const std::string& host, const char* path, const std::string& id) {
    if (!IsHostName(host) || id.empty()) return {};
    return "https://" + host + path + "?id=" + QueryValue(id);
}

bool IsWebPage(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

void MainMenu::Start() {
    Vorn_SaveLoad::LoadProgressOnce();
}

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
