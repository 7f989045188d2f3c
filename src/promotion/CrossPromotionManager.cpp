/*
 * Fetches the list of promoted games and then icons for its first entries, keeping both in the
 * shared GamesInfo. Start launches DownloadLinks, which waits for the document, lets GamesInfo
 * check and take it over, and then starts a DownloadIcon routine for each game within the limit.
 * The icons come second because their addresses are built from the names in the list.
 */
#include "promotion/CrossPromotionManager.h"

#include "platform/core/Log.h"
#include "platform/services/Http.h"
#include "platform/services/WebLinks.h"
#include "promotion/GamesInfo.h"
#include "promotion/PromotionSettings.h"

namespace pz {

std::string CrossPromotionManager::IconAddress(const std::string& base, const std::string& appName) {
    // The name comes from the server: kept to one segment so it cannot reach another path.
    return base + "Icons/" + WebLinks::EncodeSegment(appName) + ".png";
}

// Named by position and not by the server's text, so the icon at index 0 of a later list reuses
// "downloaded/promo_icon_0".
std::string CrossPromotionManager::IconSprite(int index) { return "downloaded/promo_icon_" + std::to_string(index); }

void CrossPromotionManager::Start() { StartCoroutine(DownloadLinks()); }

Routine CrossPromotionManager::DownloadLinks() {
    const PromotionSettings& settings = PromotionSettings::Current();
    std::string address = settings.baseUrl + kLinksPath;
    auto request = Http::Get(address, settings.document);
    co_await request->Done();
    if (request->failed()) {
        Debug::LogWarning("Cross promotion: the list " + WebLinks::Printable(address) + " could not be fetched: " +
                          request->error() + "; the promoted games stay as they were");
        co_return;
    }
    GamesInfo& info = GamesInfo::Instance();
    std::string error;
    switch (info.ReadLinksDocument(request->text(), error)) {
        case GamesInfo::ReadResult::Rejected:
            Debug::LogWarning("Cross promotion: the list " + WebLinks::Printable(address) + " cannot be used: " + error +
                              "; the promoted games stay as they were");
            co_return;
        case GamesInfo::ReadResult::NoList:
            co_return;  // nothing to replace: the list stays, and its icons with it
        case GamesInfo::ReadResult::Replaced:
            break;
    }
    // The routines are started without being awaited, so one slow or failed icon does not hold up
    // the others. A maxLoads of 0 or less starts none.
    for (int i = 0; i < int(info.gamesData.size()) && i < maxLoads; ++i) {
        iconName = info.gamesData[size_t(i)].appName;
        serverPath = IconAddress(settings.baseUrl, iconName);
        StartCoroutine(DownloadIcon(i, iconName, serverPath));
    }
}

// The strings are taken by value because the routine outlives the call that starts it, and the
// caller's iconName and serverPath are overwritten for the next game.
Routine CrossPromotionManager::DownloadIcon(int index, std::string appName, std::string address) {
    auto request = Http::GetPicture(address, IconSprite(index), PromotionSettings::Current().icon);
    co_await request->Done();
    if (request->failed()) {
        Debug::LogWarning("Cross promotion: the icon of '" + WebLinks::Printable(appName) + "' (" +
                          WebLinks::Printable(address) + ") could not be fetched: " + request->error() +
                          "; its button stays hidden");
        co_return;
    }
    // The list may have been replaced meanwhile; an icon only goes to the game it was fetched for.
    auto& games = GamesInfo::Instance().gamesData;
    // The bounds test comes first, as a newer list may be shorter than the one this index came
    // from.
    if (size_t(index) < games.size() && games[size_t(index)].appName == appName)
        games[size_t(index)].appIcon = request->texture();
}

}  // namespace pz
