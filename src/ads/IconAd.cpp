/*
 * Fills an icon button from one entry of the shared games list and opens that entry's link on a
 * click, with the icon hidden first so that a missing entry, link or picture leaves nothing to
 * press.
 */
#include "ads/IconAd.h"

#include "platform/core/Log.h"
#include "platform/services/System.h"
#include "platform/services/WebLinks.h"
#include "promotion/GamesInfo.h"

namespace pz {

void IconAd::OnEnable() {
    HandleIcon(false);
    const auto& games = GamesInfo::Instance().gamesData;
    if (iconIndex >= 0 && size_t(iconIndex) < games.size()) ManageIconAd();
}

void IconAd::ManageIconAd() {
    const GamesData& e = GamesInfo::Instance().gamesData[size_t(iconIndex)];
    if (!e.appLink.empty() && e.appIcon) {
        // The link is copied, so a click still has its address if the list is replaced while the
        // icon is up.
        appLink = e.appLink;
        if (iconImage) iconImage->sprite = e.appIcon;
        HandleIcon(true);
    } else {
        HandleIcon(false);
    }
}

void IconAd::OpenLink() {
    if (!WebLinks::IsOpenable(appLink)) {
        Debug::LogWarning("IconAd: not opening '" + WebLinks::Printable(appLink) +
                          "': only http and https addresses are opened");
        return;
    }
    Application::OpenURL(appLink);
}

void IconAd::HandleIcon(bool isTrue) {
    if (iconBtn) iconBtn->interactable = isTrue;
    if (iconImage) iconImage->SetEnabled(isTrue);
    if (adIcon) adIcon->SetActive(isTrue);
}

}  // namespace pz
