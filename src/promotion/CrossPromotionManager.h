#pragma once
#include <string>

#include "platform/core/Component.h"

namespace pz {

// Downloads the list of promoted games when its scene starts, then the icons
// of the first `maxLoads` games, into GamesInfo. Each fault is one log line;
// what it could not fetch it leaves as it was.
class CrossPromotionManager : public Component {
public:
    int maxLoads = 2;
    std::string iconName;    // appName of the icon download started last
    std::string serverPath;  // address of the icon download started last

    void Start() override;

    static constexpr const char* kLinksPath = "Links/LinksForBrecklow.json";
    // base + "Icons/" + the name as one path segment + ".png".
    static std::string IconAddress(const std::string& base, const std::string& appName);
    // The sprite a downloaded icon is drawn as.
    static std::string IconSprite(int index);

private:
    Routine DownloadLinks();
    Routine DownloadIcon(int index, std::string appName, std::string address);
};

}  // namespace pz
