#pragma once
#include <string>
#include <vector>

#include "promotion/GamesData.h"

namespace pz {

// The downloaded list of promoted games, one per process; never saved.
class GamesInfo {
public:
    static GamesInfo& Instance();

    std::vector<GamesData> gamesData;

    enum class ReadResult { Replaced, NoList, Rejected };
    // Reads a links document over this record: with `gamesData` the whole
    // list is replaced (every entry new, without icon); without it the list
    // stays. A document that is not JSON, or whose list or entries are of the
    // wrong kind, is Rejected with the reason in `error` and changes nothing.
    ReadResult ReadLinksDocument(const std::string& text, std::string& error);
};

}  // namespace pz
