// The cross-promotion's links document, as downloaded: any bytes are read
// whole or not at all. A rejected document says why and leaves the list as
// it was; one without a list leaves it too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/ProcessState.h"
#include "promotion/GamesInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    pz::ProcessState::ResetAll();  // an empty list, as a fresh process has
    pz::GamesInfo& info = pz::GamesInfo::Instance();
    pz::GamesData kept;
    kept.appName = "Kept";
    kept.appLink = "https://example.com/kept";
    info.gamesData.push_back(kept);
    std::string error;
    switch (info.ReadLinksDocument(text, error)) {
        case pz::GamesInfo::ReadResult::Rejected:
            if (error.empty()) __builtin_trap();
            [[fallthrough]];
        case pz::GamesInfo::ReadResult::NoList:
            if (info.gamesData.size() != 1 || info.gamesData[0].appName != "Kept" ||
                info.gamesData[0].appLink != kept.appLink)
                __builtin_trap();
            break;
        case pz::GamesInfo::ReadResult::Replaced:
            // Every entry is an object of at least two bytes.
            if (info.gamesData.size() > size / 2) __builtin_trap();
            break;
    }
    return 0;
}
