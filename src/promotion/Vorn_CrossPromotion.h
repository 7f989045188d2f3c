#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/UI.h"

namespace pz {

// Developers whose packaged catalogue a strip shows; each name is also the
// name of its resources.
enum class Developers : int { Velmora = 0, Tandrix = 1, Orbelle = 2, Kesmar = 3, Lunwick = 4 };
const char* DeveloperName(Developers d);

// The strip's layout: icon and name, or icon only.
enum class Promo : int { Banner = 0, Frame = 1 };

// One game of a packaged catalogue.
struct Games {
    Games(std::string name, Sprite icon, std::string bundleId, std::string appId)
        : Name(std::move(name)), Icon(std::move(icon)), BundleID(std::move(bundleId)), AppID(std::move(appId)) {}
    std::string Name;
    Sprite Icon;  // may be unset
    std::string BundleID;
    std::string AppID;  // kept, not used
};

// A promotion strip that cycles through the games of one developer's
// packaged catalogue and opens the shown game's store page when tapped.
// The catalogue is read once per process and shared by every strip.
class Vorn_CrossPromotion : public Component {
public:
    bool EnabePromotion = true;
    Developers Developr = Developers::Velmora;
    Promo PromoType = Promo::Banner;
    float RepeatRate = 5;
    Ref<GameObject> PromotionPanel, BannerPanel, FramePanel;
    Ref<Image> Icon_banner, Icon_frame;
    Ref<Text> Name_banner;
    std::string DeveloperFile;  // the catalogue document read last

    static bool Initialized;
    static std::vector<Games>& PromoGames();

    std::string promoLink;
    std::string promoName;
    int index = 0;

    void Start() override;
    void RepeatPromo();
    void OpenPromoGame();

    // Resource addresses (no extension), under the assets folder.
    static std::string CatalogueAddress(Developers d);
    static std::string IconAddress(Developers d, const std::string& bundleId);
    // The store's app-details page for a package, its id percent-encoded.
    static std::string StoreLink(const std::string& bundleId);

private:
    void ReadCatalogue();
};

}  // namespace pz
