/*
 * Builds the promotion icons, the game strips, the store, the offer panels and the grown-up gate
 * as trees of game objects. Each builder adds a component, hands it the images, texts and buttons
 * it works with, and gives the buttons listeners that reach the component through a Ref tested at
 * the press. The store comes back hidden, and so do the offers when asked, so switching the root
 * on is what opens them. InstallGrownUpGate hands ShowGrownUpGate to Application as its URL gate,
 * while an offer's purchase waits in a callback given to AskGrownUpToBuy.
 */
#include "scenes/PromotionParts.h"

#include <vector>

#include "ads/IconAd.h"
#include "ads/StorePurchases.h"
#include "ads/Vorn_StoreManager.h"
#include "frame/CoinBalanceLabel.h"
#include "frame/DialogBox.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Camera.h"
#include "platform/scene/UI.h"
#include "platform/services/System.h"
#include "promotion/CrossPromotionManager.h"
#include "promotion/GamesInfo.h"
#include "promotion/GrownUpGate.h"
#include "promotion/PromotionSettings.h"
#include "scenes/GrownUpParts.h"
#include "scenes/SceneParts.h"

namespace pz::parts {

namespace {

// Icon buttons decide when they are enabled; this one enables them again
// when their entry's picture arrives or changes, so an icon appears as soon
// as it can and a replaced list never shows a stale one.
class IconAdRefresh : public Component {
public:
    // Filled by PlaceCrossPromotion in slot order. An icon that is gone is skipped, not removed,
    // so positions keep matching seen_.
    std::vector<Ref<IconAd>> icons;

    // Polls instead of being told: every frame it makes a short key for each icon's entry and acts
    // only when the key differs from the one kept in seen_.
    void Update() override {
        const auto& games = GamesInfo::Instance().gamesData;
        // New keys start empty, the same as the key of a missing entry, so an icon with nothing to
        // show is left alone on the first frame.
        seen_.resize(icons.size());
        for (size_t i = 0; i < icons.size(); ++i) {
            IconAd* ad = icons[i].get();
            if (!ad) continue;
            size_t at = size_t(ad->iconIndex);
            // Picture name and link together, so a new link under the same picture counts as a
            // change too. With one game in the list, index 0 gets a key and index 1 an empty one;
            // if the list shrinks, the key falls back to empty and that also refreshes the icon.
            std::string now = at < games.size() ? games[at].appIcon.name + "|" + games[at].appLink : "";
            if (now == seen_[i]) continue;
            seen_[i] = now;
            // Off first, because switching on something already on would be no change, and it is
            // the change that makes the icon decide again.
            ad->SetEnabled(false);
            ad->SetEnabled(true);
        }
    }

private:
    std::vector<std::string> seen_;
};

constexpr float kIconSide = 128;
// What an icon slot holds until its game's picture is in.
constexpr const char* kBlankIcon = "art/promo_icon_blank";

}  // namespace

GameObject* PlaceCrossPromotion(GameObject* canvas, Vector3 at, int icons, float spacing) {
    GameObject* root = GameObject::Create("CrossPromotion", canvas);
    root->localPosition = at;
    root->AddComponent<CrossPromotionManager>()->maxLoads = icons;
    auto* refresh = root->AddComponent<IconAdRefresh>();
    // Half the row's length to the left: two icons 168 apart stand at -84 and 84, three at -168, 0
    // and 168, and a single one at 0.
    float first = -(float(icons) - 1) * spacing * 0.5f;
    for (int i = 0; i < icons; ++i) {
        GameObject* slot = GameObject::Create(std::string("IconAd") + std::to_string(i), root);
        slot->localPosition = {first + float(i) * spacing, 0, 0};
        auto* ad = slot->AddComponent<IconAd>();
        ad->iconIndex = i;
        Image* icon = MakeImage("Icon", slot, kBlankIcon, {kIconSide, kIconSide}, {0, 0}, true);
        // The frame lies over the icon but does not catch the pointer, so a tap still reaches the
        // icon's button.
        MakeImage("Frame", &icon->gameObject(), "art/promo_icon_frame", {kIconSide, kIconSide}, {0, 0});
        auto* button = icon->gameObject().AddComponent<Button>();
        Ref<IconAd> self(ad);
        button->AddListener([self] { if (self) self->OpenLink(); });
        ad->adIcon = &icon->gameObject();
        ad->iconImage = icon;
        ad->iconBtn = button;
        refresh->icons.push_back(ad);
    }
    return root;
}

// Both layouts are built whatever is asked for; the choice is only handed on to the strip, which
// holds both panels. The two buttons share one listener, so either opens the strip's game.
GameObject* PlacePromotionStrip(GameObject* canvas, Vector3 at, Developers developer, Promo layout) {
    GameObject* panel = GameObject::Create("PromotionStrip", canvas);
    panel->localPosition = at;
    auto* strip = panel->AddComponent<Vorn_CrossPromotion>();
    strip->Developr = developer;
    strip->PromoType = layout;
    strip->PromotionPanel = panel;
    Ref<Vorn_CrossPromotion> self(strip);
    auto open = [self] { if (self) self->OpenPromoGame(); };

    Image* banner = MakeImage("Banner", panel, "art/promo_banner", {520, 150}, {0, 0}, true);
    banner->gameObject().AddComponent<Button>()->AddListener(open);
    strip->BannerPanel = &banner->gameObject();
    strip->Icon_banner = MakeImage("Icon", &banner->gameObject(), kBlankIcon, {112, 112}, {-180, 0});
    strip->Name_banner = MakeText("Name", &banner->gameObject(), "", 34, {300, 60}, {20, 0}, kDarkText, true);

    Image* frame = MakeImage("Frame", panel, "art/promo_frame", {200, 200}, {0, 0}, true);
    frame->gameObject().AddComponent<Button>()->AddListener(open);
    strip->FramePanel = &frame->gameObject();
    strip->Icon_frame = MakeImage("Icon", &frame->gameObject(), kBlankIcon, {160, 160}, {0, 0});
    return panel;
}

// The root is hidden last, once everything is wired. The cover spans the screen and catches the
// pointer, so presses beside the panel do not reach what lies under it.
GameObject* PlaceStorePanel(GameObject* canvas) {
    GameObject* root = GameObject::Create("StorePanel", canvas);
    Image* cover = MakeImage("Cover", root, "art/ui_white", Screen::size, {0, 0}, true);
    cover->color = Hex("#3d3d3d");
    cover->color.a = 0.6f;
    constexpr Vector2 kPanel{880, 560};
    Image* panel = MakeImage("Panel", root, "art/store_panel", kPanel, {0, 0}, true);
    GameObject* p = &panel->gameObject();
    MakeText("Title", p, "Shop", 56, {400, 80}, PictureOffset(kPanel, 300, 58), kCream, true);
    MakeImage("CoinIcon", p, "art/coin", {56, 56}, PictureOffset(kPanel, 560, 58));
    auto* store = root->AddComponent<Vorn_StoreManager>();
    store->Coins = MakeText("Coins", p, "", 44, {200, 70}, PictureOffset(kPanel, 680, 58), kCream, true);
    p->AddComponent<CoinBalanceLabel>()->label = store->Coins;
    // Sold through the store (a test store in this build), behind the grown-up gate.
    struct Item { const char* name; const char* key; int cents; int amount; const char* icon; };
    // Prices are whole cents, so 99 means 0.99. The amount is a number of coins and is 0 for the
    // two items that are not coins.
    const Item items[] = {{"1000 coins", StorePurchases::kCoins, 99, 1000, "art/offer_coins"},
                          {"No ads", StorePurchases::kRemoveAds, 199, 0, "art/offer_no_ads"},
                          {"Unlock all", StorePurchases::kUnlockAll, 299, 0, "art/offer_everything"}};
    for (int i = 0; i < 3; ++i) {
        // The card centres fall at 190, 440 and 690 in the picture, which is -250, 0 and 250 from
        // the panel's middle; cards 220 wide leave gaps of 30.
        Image* card = MakeImage(std::string("Item") + std::to_string(i), p, "art/store_card", {220, 280},
                                PictureOffset(kPanel, 190.0f + 250.0f * float(i), 330), true);
        GameObject* c = &card->gameObject();
        MakeImage("Icon", c, kBlankIcon, {120, 120}, {0, 60});
        // Name and price stay blank here, as does the icon; the real values go to the store in
        // VirtualItems together with the card's button.
        MakeText("Name", c, "", 28, {200, 40}, {0, -30}, kDarkText, true);
        MakeText("Price", c, "", 32, {180, 44}, {0, -104}, kDarkText, true);
        store->VirtualItems.push_back({items[i].name, items[i].key, items[i].cents, items[i].amount,
                                       Sprite(items[i].icon), c->AddComponent<Button>()});
    }
    Ref<Vorn_StoreManager> self(store);
    auto* taps = root->AddComponent<AudioSource>();
    MakeButton("CloseButton", p, "art/ad_close", {96, 96}, PictureOffset(kPanel, 820, 58), {}, taps,
               [self] { if (self) self->CloseStore(); });
    root->SetActive(false);
    return root;
}

void OpenStorePanel(GameObject* storePanel) {
    // Tested before time stops, since pausing with no panel on screen to close would leave the
    // game frozen.
    if (!storePanel) return;
    Time::SetTimeScale(0);  // the game waits while the shop is open
    storePanel->SetActive(true);
}

GameObject* PlaceOfferPanels(GameObject* canvas, IAPPanelsManager::ActivationType activation, bool activeNow) {
    GameObject* root = GameObject::Create("OfferPanels", canvas);
    root->SetActive(false);  // set up first: enabling is the activation
    auto* offers = root->AddComponent<IAPPanelsManager>();
    offers->activationType = activation;
    offers->disableAfterPurchase = true;
    offers->purchaseSFX = root->AddComponent<AudioSource>();
    offers->purchaseSFX->clip = AudioClip{"sounds/pop"};
    Ref<IAPPanelsManager> self(offers);
    // Each panel's name is one word, so a script can name it.
    struct Offer {
        PanelType type;
        const char* name;
        const char* title;
        const char* picture;
        void (IAPPanelsManager::*grant)();
        const char* done;
    };
    const Offer list[] = {
        {PanelType::removeAds, "NoAds", "No more ads", "art/offer_no_ads", &IAPPanelsManager::RemoveAds, "No more ads!"},
        {PanelType::unlockPlayers, "AllChefs", "All the chefs", "art/offer_players", &IAPPanelsManager::UnlockAllPlayers,
         "All the chefs are yours!"},
        {PanelType::unlockLevels, "AllLevels", "All the levels", "art/offer_levels", &IAPPanelsManager::UnlockAllLevels,
         "All the levels are open!"},
        {PanelType::unlockEverything, "Everything", "Everything!", "art/offer_everything",
         &IAPPanelsManager::UnlockEverything, "Everything is open!"},
        {PanelType::firstCoinPack, "Coins2000", "2000 coins", "art/offer_coins", &IAPPanelsManager::PurchaseFirstCoinsPack,
         "2000 coins added!"},
        {PanelType::secondCoinPack, "Coins4000", "4000 coins", "art/offer_coins",
         &IAPPanelsManager::PurchaseSecondCoinsPack, "4000 coins added!"},
        {PanelType::thirdCoinPack, "Coins6000", "6000 coins", "art/offer_coins", &IAPPanelsManager::PurchaseThirdCoinsPack,
         "6000 coins added!"},
    };
    constexpr Vector2 kPanel{640, 420};
    for (const Offer& o : list) {
        // Over a dim cover, as every dialog: the menu under it neither shows through its edges nor takes taps.
        GameObject* dim = &MakeImage(std::string("Offer_") + o.name, root, "art/dim", Screen::size, {0, 0}, true)->gameObject();
        Image* panel = MakeImage("Panel", dim, "art/offer_panel", kPanel, {0, 0}, true);
        GameObject* p = &panel->gameObject();
        MakeText("Title", p, o.title, 56, {460, 70}, PictureOffset(kPanel, 300, 56), kCream, true);
        MakeImage("Picture", p, o.picture, {160, 160}, PictureOffset(kPanel, 180, 250));
        // Copied out of the row because the table is gone once this function returns, long before
        // the button is pressed.
        auto grant = o.grant;
        std::string what = std::string("Buy: ") + o.title, picture = o.picture, done = o.done;
        // Plain about what it is: the picture says what comes, the button that it is bought.
        MakeButton("GetButton", p, "art/button_yes", {300, 120}, PictureOffset(kPanel, 430, 250),
                   {"Buy", 44, {180, 60}, {30, 0}}, nullptr, [self, grant, what, picture, done] {
                       // The manager is tested inside the inner callback, as it may have gone
                       // while the question was open.
                       AskGrownUpToBuy(what, picture, done, [self, grant] { if (self) ((*self).*grant)(); });
                   });
        Ref<GameObject> offerRef(dim);
        MakeButton("CloseButton", p, "art/ad_close", {96, 96}, PictureOffset(kPanel, 580, 56), {}, nullptr,
                   [offerRef] { if (offerRef) offerRef->SetActive(false); });
        // The dim cover is the outermost object of the offer, so showing or hiding it takes the
        // panel and its buttons along.
        offers->IAP_Panels.push_back({o.type, dim});
    }
    // The root has been off since its creation, so this is the first activation, made with all the
    // panels listed. With activeNow false the caller makes it later.
    if (activeNow) root->SetActive(true);
    return root;
}

// Reads the setting once, when called; a later change of it takes effect only after another call.
// Passing nullptr also takes away a gate installed before.
void InstallGrownUpGate() {
    if (!PromotionSettings::Current().grownUpGate) {
        Debug::Log("Grown-up gate: off by the promotion settings; addresses open at once");
        Application::SetUrlGate(nullptr);
        return;
    }
    Application::SetUrlGate(ShowGrownUpGate);
}

void ShowGrownUpGate(const std::string& url, std::function<void()> open) {
    // One gate at a time: a second request meanwhile takes the first one's place.
    if (auto* shown = Engine::Current().FindObjectOfType<GrownUpGate>()) {
        shown->Guard(url, std::move(open));
        return;
    }
    GameObject* root = GameObject::Create("GrownUpGate");
    // Above everything, the ads too: "Learn more" on a full-screen ad asks it.
    root->AddComponent<Canvas>()->sortingOrder = 40000;
    auto* gate = root->AddComponent<GrownUpGate>();
    // Escape and the phone's back key close it, as any dialog: it is the last one shown.
    root->AddComponent<DialogBox>()->onClose = [g = Ref<GrownUpGate>(gate)] { if (g) g->Close(); };

    // The dim cover catches every press, so nothing under the gate reacts.
    Image* cover = MakeImage("Cover", root, "art/ui_white", Screen::size, {0, 0}, true);
    cover->color = Hex("#3d3d3d");
    cover->color.a = 0.6f;
    Image* panel = MakeImage("Panel", root, "art/gate_panel", {760, 460}, {0, 0}, true);
    GameObject* p = &panel->gameObject();
    MakeText("Title", p, "For grown-ups", 44, {560, 70}, {40, 178}, kDarkText, true);
    gate->destination = MakeText("Destination", p, "", 30, {680, 44}, {0, 94}, kDarkText, false);
    gate->feedback = MakeText("Feedback", p, "", 28, {680, 40}, {0, 52}, "#b03a2e", false);
    gate->question = MakeText("Question", p, "", 56, {680, 76}, {0, -2}, kDarkText, true);

    Ref<GrownUpGate> self(gate);
    for (int i = 0; i < GrownUpGate::kAnswers; ++i) {
        Button* answer = MakeButton("Answer", p, "art/button_blue", {200, 110}, {-230.0f + 230.0f * float(i), -120, 0},
                                    {}, nullptr, [self, i] {
                                        // The number is looked up at the press, not stored in the
                                        // button, so a new question can change the choices without
                                        // touching the listeners.
                                        if (self) self->Answer(self->choices()[size_t(i)]);
                                    });
        gate->answers.push_back(answer);
        gate->answerLabels.push_back(MakeText("Label", &answer->gameObject(), "", 52, {180, 80}, {0, 4}, kDarkText, true));
    }
    // Comes after the fields and lists are filled, so that the question and its choices have texts
    // to go into.
    gate->NewQuestion();
    gate->Guard(url, std::move(open));
    MakeButton("CloseButton", p, "art/ad_close", {96, 96}, {320, 170}, {}, nullptr,
               [self] { if (self) self->Close(); });
}

}  // namespace pz::parts
