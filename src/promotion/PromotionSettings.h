#pragma once
#include <string>

#include "platform/services/Http.h"

namespace pz {

// Where the promotion looks and how long it waits, from
// <assets>/promotion/promotion.json; the command line may move the base.
// Absent keys keep the defaults below; a value of the wrong kind is one log line.
struct PromotionSettings {
    // The static host of the links document and icons; always ends with "/".
    std::string baseUrl = "https://promo.pizzachef.example/crosspromo/";
    HttpLimits document{10, 30, size_t(1) << 20};
    HttpLimits icon{10, 30, size_t(4) << 20};
    // The store's app-details page; the game's id goes in its "id" query.
    std::string storeAppDetails = "https://play.google.com/store/apps/details";
    // A grown-up answers a question before the game opens anything outside it.
    bool grownUpGate = true;

    // Read on first use from the engine's assets folder.
    static PromotionSettings& Current();
    static PromotionSettings Load(const std::string& path);
    // `--promo-base URL`: a missing final "/" is added.
    static void OverrideBase(const std::string& url);
    static std::string WithSlash(const std::string& url);
};

}  // namespace pz
