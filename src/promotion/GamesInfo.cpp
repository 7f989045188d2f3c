/*
 * Turns a JSON links document into the process's list of promoted games. ReadLinksDocument builds
 * a separate vector and moves it into place only after the last entry has passed, so a fault in
 * any entry leaves the old list whole.
 */
#include "promotion/GamesInfo.h"

#include "platform/core/ProcessState.h"
#include "platform/data/Json.h"

namespace pz {

GamesInfo& GamesInfo::Instance() {
    static ProcessState::Value<GamesInfo> instance;
    return *instance;
}

namespace {
// A member that is present must be text; an absent one stays empty.
bool ReadText(const Json& entry, const char* key, std::string& out, size_t index, std::string& error) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_string()) {
        error = "gamesData[" + std::to_string(index) + "]." + key + " is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}
}  // namespace

GamesInfo::ReadResult GamesInfo::ReadLinksDocument(const std::string& text, std::string& error) {
    // The final false turns parse exceptions off; broken text comes back as a discarded value
    // instead.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "it is not JSON";
        return ReadResult::Rejected;
    }
    if (!doc.is_object()) {
        error = "it is not a JSON object";
        return ReadResult::Rejected;
    }
    auto list = doc.find("gamesData");
    // A missing list differs from an empty one: "gamesData": [] passes the loop below and replaces
    // the old games with none.
    if (list == doc.end()) return ReadResult::NoList;
    if (!list->is_array()) {
        error = "gamesData is not a list";
        return ReadResult::Rejected;
    }
    std::vector<GamesData> games;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        if (!entry.is_object()) {
            error = "gamesData[" + std::to_string(i) + "] is not an object";
            return ReadResult::Rejected;
        }
        GamesData g;
        // Stops at the first fault, so the error names that member. A number as appVersion rejects
        // the whole document, even though the game does not read it.
        if (!ReadText(entry, "appVersion", g.appVersion, i, error) || !ReadText(entry, "appName", g.appName, i, error) ||
            !ReadText(entry, "appLink", g.appLink, i, error))
            return ReadResult::Rejected;
        games.push_back(std::move(g));
    }
    gamesData = std::move(games);
    return ReadResult::Replaced;
}

}  // namespace pz
