/*
 * Cycles through a packaged catalogue of games on a timer and opens the store page of the one on
 * show. Start fills the process-wide game list from XML unless an earlier strip has done so, then
 * starts the timer that drives RepeatPromo. Each tick puts one game on the strip and stores its
 * link, which is all that OpenPromoGame uses. The list and the Initialized flag are shared between
 * strips, while the position, name and link belong to each strip.
 */
#include "promotion/Vorn_CrossPromotion.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/data/Files.h"
#include "platform/data/XmlDocument.h"
#include "platform/services/System.h"
#include "platform/services/WebLinks.h"
#include "promotion/PromotionSettings.h"

namespace pz {

bool Vorn_CrossPromotion::Initialized = false;

namespace {
// A fresh process reads the catalogue again.
const ProcessState::Joined readAgain{[] { Vorn_CrossPromotion::Initialized = false; }};
}  // namespace

namespace {

constexpr size_t kMaxCatalogue = 256 * 1024;

// A package id names a file: letters, digits, '.', '_' and '-' only, and no
// ".." (a catalogue cannot point outside its icon folder).
bool SafeBundleId(const std::string& id) {
    // The empty test must come before front(), which is undefined on an empty string. "com.game_1"
    // passes; "a/b" and ".hidden" do not.
    if (id.empty() || id.size() > 200 || id.find("..") != std::string::npos || id.front() == '.') return false;
    // Read as unsigned char because std::isalnum is undefined for the negative values a signed
    // char gives above 127.
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

// These strings become parts of resource paths, so changing one means renaming its catalogue and
// icon folder too. The return after the switch covers a number cast to the enum that matches no
// entry.
const char* DeveloperName(Developers d) {
    switch (d) {
        case Developers::Velmora: return "Velmora";
        case Developers::Tandrix: return "Tandrix";
        case Developers::Orbelle: return "Orbelle";
        case Developers::Kesmar: return "Kesmar";
        case Developers::Lunwick: return "Lunwick";
    }
    return "Velmora";
}

std::vector<Games>& Vorn_CrossPromotion::PromoGames() {
    static ProcessState::Value<std::vector<Games>> games;
    return *games;
}

std::string Vorn_CrossPromotion::CatalogueAddress(Developers d) {
    return std::string("CrossPromotion/Developers/") + DeveloperName(d);
}

std::string Vorn_CrossPromotion::IconAddress(Developers d, const std::string& bundleId) {
    return std::string("CrossPromotion/Icons/") + DeveloperName(d) + "/" + bundleId;
}

// The setting must not carry a query of its own, as "?id=" is simply appended. Encoding matters
// because an id refused by SafeBundleId loses only its icon and can still arrive here.
std::string Vorn_CrossPromotion::StoreLink(const std::string& bundleId) {
    return PromotionSettings::Current().storeAppDetails + "?id=" + WebLinks::EncodeQueryValue(bundleId);
}

// The catalogue is read even when this strip is switched off, but then no timer starts and the
// link is never filled by a tick.
void Vorn_CrossPromotion::Start() {
    if (!Initialized) ReadCatalogue();
    if (!EnabePromotion) {
        if (PromotionPanel) PromotionPanel->SetActive(false);
        return;
    }
    InvokeRepeating([this] { RepeatPromo(); }, 1.0f, RepeatRate);
    if (PromotionPanel) PromotionPanel->SetActive(true);
    bool frame = PromoType == Promo::Frame;
    if (FramePanel) FramePanel->SetActive(frame);
    if (BannerPanel) BannerPanel->SetActive(!frame);
}

// Games are added only after the whole document has parsed, and Initialized is set last. A failed
// read therefore leaves the list as it was, and the next strip to start tries again without
// creating duplicates.
void Vorn_CrossPromotion::ReadCatalogue() {
    std::string address = CatalogueAddress(Developr);
    std::string path = Files::Join(Application::assetsPath(), address + ".xml");
    std::string error;
    if (!Files::Exists(path)) error = "missing";
    else Files::ReadAllText(path, DeveloperFile, error, kMaxCatalogue);
    if (!error.empty()) {
        DeveloperFile.clear();
        Debug::LogWarning("Cross promotion: the catalogue " + path + " could not be read (" + error +
                          "); the strip stays empty");
        return;
    }
    XmlElement root;
    if (!ReadXmlDocument(DeveloperFile, root, error)) {
        Debug::LogWarning("Cross promotion: the catalogue " + path + " is not XML (" + error +
                          "); the strip stays empty");
        return;
    }
    std::string assets = Application::assetsPath();
    for (const XmlElement& game : root.children) {
        std::string bundle = game.childText("bundleid");
        Sprite icon;
        if (!SafeBundleId(bundle)) {
            Debug::LogWarning("Cross promotion: '" + WebLinks::Printable(bundle) + "' in " + path +
                              " is not a package id; its game has no icon");
        } else {
            std::string base = Files::Join(assets, IconAddress(Developr, bundle));
            // The files are looked up with their extensions, but the sprite takes the bare
            // resource address.
            if (Files::Exists(base + ".svg") || Files::Exists(base + ".png")) icon = Sprite(IconAddress(Developr, bundle));
            else Debug::LogWarning("Cross promotion: no icon " + base + ".svg or .png; its game has no icon");
        }
        // A game without an icon is still added and gets its turn with an unset sprite.
        PromoGames().emplace_back(game.childText("name"), icon, bundle, game.childText("appid"));
    }
    Initialized = true;
}

void Vorn_CrossPromotion::RepeatPromo() {
    auto& games = PromoGames();
    if (games.empty()) return;
    if (index < 0 || size_t(index) >= games.size()) index = 0;  // another strip's catalogue may be shorter
    const Games& g = games[size_t(index)];
    if (PromoType == Promo::Banner) {
        if (Icon_banner) Icon_banner->sprite = g.Icon;
        promoName = g.Name;
        if (Name_banner) Name_banner->text = promoName;
    } else {
        if (Icon_frame) Icon_frame->sprite = g.Icon;
        promoName = g.Name;
    }
    // The link is stored before index moves on, so a tap opens the game on show although index
    // already names the next one. With three games index runs 0, 1, 2, 0.
    promoLink = StoreLink(g.BundleID);
    index = index + 1 == int(games.size()) ? 0 : index + 1;
}

void Vorn_CrossPromotion::OpenPromoGame() {
    // The start of the link comes from a settings file that is checked only for being non-empty
    // text, so the scheme is tested here, just before opening.
    if (!WebLinks::IsOpenable(promoLink)) {
        Debug::LogWarning("Cross promotion: not opening '" + WebLinks::Printable(promoLink) +
                          "': only http and https addresses are opened");
        return;
    }
    Application::OpenURL(promoLink);
}

}  // namespace pz
