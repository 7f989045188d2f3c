#include "scenes/PromotionParts.h"

#include <vector>

#include "ads/IconAd.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/System.h"
#include "platform/UI.h"
#include "promotion/CrossPromotionManager.h"
#include "promotion/GamesInfo.h"
#include "promotion/GrownUpGate.h"
#include "promotion/PromotionSettings.h"
#include "scenes/SceneParts.h"

namespace pz::parts {

namespace {

// Icon buttons decide when they are enabled; this one enables them again
// when their entry's picture arrives or changes, so an icon appears as soon
// as it can and a replaced list never shows a stale one.
class IconAdRefresh : public Component {
public:
    std::vector<Ref<IconAd>> icons;

    void Update() override {
        const auto& games = GamesInfo::Instance().gamesData;
        seen_.resize(icons.size());
        for (size_t i = 0; i < icons.size(); ++i) {
            IconAd* ad = icons[i].get();
            if (!ad) continue;
            size_t at = size_t(ad->iconIndex);
            std::string now = at < games.size() ? games[at].appIcon.name + "|" + games[at].appLink : "";
            if (now == seen_[i]) continue;
            seen_[i] = now;
            ad->SetEnabled(false);
            ad->SetEnabled(true);
        }
    }

private:
    std::vector<std::string> seen_;
};

constexpr float kIconSide = 128, kIconGap = 40;

}  // namespace

GameObject* PlaceCrossPromotion(GameObject* canvas, Vector3 at, int icons) {
    GameObject* root = GameObject::Create("CrossPromotion", canvas);
    root->localPosition = at;
    root->AddComponent<CrossPromotionManager>()->maxLoads = icons;
    auto* refresh = root->AddComponent<IconAdRefresh>();
    float first = -(float(icons) - 1) * (kIconSide + kIconGap) * 0.5f;
    for (int i = 0; i < icons; ++i) {
        GameObject* slot = GameObject::Create("IconAd" + std::to_string(i), root);
        slot->localPosition = {first + float(i) * (kIconSide + kIconGap), 0, 0};
        auto* ad = slot->AddComponent<IconAd>();
        ad->iconIndex = i;
        Image* icon = MakeImage("Icon", slot, "", {kIconSide, kIconSide}, {0, 0}, true);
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
    strip->Icon_banner = MakeImage("Icon", &banner->gameObject(), "", {112, 112}, {-180, 0});
    strip->Name_banner = MakeText("Name", &banner->gameObject(), "", 34, {300, 60}, {20, 0}, kDarkText, true);

    Image* frame = MakeImage("Frame", panel, "art/promo_frame", {200, 200}, {0, 0}, true);
    frame->gameObject().AddComponent<Button>()->AddListener(open);
    strip->FramePanel = &frame->gameObject();
    strip->Icon_frame = MakeImage("Icon", &frame->gameObject(), "", {160, 160}, {0, 0});
    return panel;
}

void InstallGrownUpGate() {
    if (!PromotionSettings::Current().grownUpGate) {
        Debug::Log("Grown-up gate: off by the promotion settings; addresses open at once");
        Application::SetUrlGate(nullptr);
        return;
    }
    Application::SetUrlGate(ShowGrownUpGate);
}

void ShowGrownUpGate(const std::string& url, std::function<void()> open) {
    // One gate at a time: a second way out asked for meanwhile takes its place.
    if (auto* shown = Engine::Current().FindObjectOfType<GrownUpGate>()) {
        shown->url = url;
        shown->open = std::move(open);
        return;
    }
    GameObject* root = GameObject::Create("GrownUpGate");
    root->AddComponent<Canvas>()->sortingOrder = 1000;
    auto* gate = root->AddComponent<GrownUpGate>();
    gate->url = url;
    gate->open = std::move(open);

    // The dim cover catches every press, so nothing under the gate reacts.
    Image* cover = MakeImage("Cover", root, "art/ui_white", {1280, 720}, {0, 0}, true);
    cover->color = Hex("#3d3d3d");
    cover->color.a = 0.6f;
    Image* panel = MakeImage("Panel", root, "art/gate_panel", {760, 460}, {0, 0}, true);
    GameObject* p = &panel->gameObject();
    MakeText("Title", p, "For grown-ups", 44, {560, 70}, {40, 178}, kDarkText, true);
    MakeText("Question", p, "Hold the green button for 3 seconds", 32, {680, 50}, {0, 100}, kDarkText, false);

    Image* hold = MakeImage("HoldButton", p, "art/gate_hold_button", {200, 200}, {-80, -60}, true);
    gate->holdButton = hold->gameObject().AddComponent<Button>();
    MakeImage("BarBack", p, "art/bar_back", {200, 36}, {180, -60});
    Image* fill = MakeImage("BarFill", p, "art/bar_fill", {200, 36}, {180, -60});
    fill->type = Image::Type::Filled;
    fill->SetFillAmount(0);
    gate->holdFill = fill;

    Ref<GrownUpGate> self(gate);
    MakeButton("CloseButton", p, "art/ad_close", {96, 96}, {320, 170}, {}, nullptr,
               [self] { if (self) self->Close(); });
}

}  // namespace pz::parts
