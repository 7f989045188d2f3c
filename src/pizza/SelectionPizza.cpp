/*
 * Runs the pizza choice from tap to unlock, with the lock state held both in each ItemInfo and in
 * the save data. Start loads the save, merges the locks and wires the buttons; a tap then goes
 * through SelectItem, which previews an open kind or sends a locked one to the buy panel or
 * straight to BuyLocked. Coins unlock at once, but a video answers later through the ad events, so
 * selectedIndex and rewardType carry the request across that gap. The redraw methods read the
 * current state and can be called again at any point.
 */
#include "pizza/SelectionPizza.h"

#include "ads/MyAdsManager.h"
#include "ads/Vorn_AdsManager.h"
#include "frame/PizzaLoadingScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/scene/UnsetSafe.h"
#include "state/CoinText.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/SceneNames.h"
#include "state/Vorn_SaveLoad.h"
#include "state/Coins.h"

namespace pz {

namespace {
Ref<SelectionPizza> instance;

}  // namespace

SelectionPizza* SelectionPizza::Instance() { return LiveInstance(instance); }

void SelectionPizza::Awake() {
    RegisterUnlessLive(instance, *this);
}

void SelectionPizza::OnEnable() {
    // Rewards reach the selection only while its scene is up.
    if (MyAdsManager* m = MyAdsManager::Instance()) {
        // Kept so that OnDisable removes the handlers from the manager they were added to,
        // whatever Instance() gives by then.
        rewardSource_ = m;
        rewardToken_ = m->onRewardedVideoAdCompletedEvent.Add([this] { OnRewardedVideoComplete(); });
        closedEarlyToken_ = m->onRewardedVideoClosedEarlyEvent.Add([this] { OnRewardedVideoClosedEarly(); });
    }
}

void SelectionPizza::OnDisable() {
    if (MyAdsManager* m = rewardSource_.get()) {
        m->onRewardedVideoAdCompletedEvent.Remove(rewardToken_);
        m->onRewardedVideoClosedEarlyEvent.Remove(closedEarlyToken_);
    }
    rewardSource_ = nullptr;
}

void SelectionPizza::Start() {
    // The order matters: SetInitialProps merges into the loaded save and writes it back, and
    // GetItemsInfo draws the locks which that merge has set.
    Vorn_SaveLoad::LoadProgressOnce();
    SetInitialProps();
    GetItemsInfo();
    ShowCoins();
    Vorn_AdsManager::ShowInterstitial();
}

ItemInfo* SelectionPizza::KindAt(int32_t index, const char* what) {
    // A negative index does occur: ConfirmBuy passes -1 when no question is open. Callers stop on
    // the null result.
    if (index < 0 || size_t(index) >= itemInfo.size()) {
        Debug::LogWarning(std::string("SelectionPizza: ") + what + " kind " + std::to_string(index) + " is not one of the " +
                          std::to_string(itemInfo.size()) + " kinds; ignored");
        return nullptr;
    }
    ItemInfo* info = itemInfo[size_t(index)].get();
    if (!info) Debug::LogWarning(std::string("SelectionPizza: kind ") + std::to_string(index) + " has no ItemInfo; ignored");
    return info;
}

void SelectionPizza::SetInitialProps() {
    std::vector<PizzaProps>& saved = SaveData::Instance().pizzaProps;
    const size_t n = itemInfo.size();
    // New kinds take the scene's defaults; kinds already saved keep their state.
    for (size_t i = saved.size(); i < n; ++i) {
        // An empty slot still gets an entry, so that position in the save stays equal to the pizza
        // kind. With three saved and five kinds, entries 3 and 4 are added here, and the next loop
        // copies all five locks to the scene.
        PizzaProps p;
        if (ItemInfo* info = itemInfo[i].get()) p.isLocked = info->isLocked;
        saved.push_back(p);
    }
    for (size_t i = 0; i < n; ++i)
        if (ItemInfo* info = itemInfo[i].get()) info->isLocked = saved[i].isLocked;
    for (size_t i = 0; i < n; ++i) {
        ItemInfo* info = itemInfo[i].get();
        Button* b = info ? info->itemBtn.get() : nullptr;
        if (!b) continue;
        // Captured by value, so each button keeps its own kind after the loop has moved on.
        int32_t index = int32_t(i);
        b->AddListener([this, index] {
            selectedIndex = index;
            SelectItem(index);
        });
    }
    Vorn_SaveLoad::SaveProgress();
}

// A video takes precedence over coins: a kind with both flags is drawn as a video kind, and
// AskToBuy and BuyLocked decide the same way. A locked kind with neither flag shows its lock, and
// BuyLocked opens nothing for it.
void SelectionPizza::GetItemsInfo() {
    for (const auto& ref : itemInfo) {
        ItemInfo* info = ref.get();
        if (!info) continue;
        if (!info->isLocked) {
            Show(info->lockIcon, false);
            Show(info->videoBtn, false);
            Show(info->coinSlot, false);
        } else if (info->videoUnlock) {
            Show(info->lockIcon, true);
            Show(info->videoBtn, true);
            Show(info->coinSlot, false);
        } else if (info->coinsUnlock) {
            Show(info->lockIcon, true);
            Show(info->videoBtn, false);
            Show(info->coinSlot, true);
            if (Text* t = info->unlockCoins.get()) t->text = std::to_string(info->requiredCoins);
        } else {
            Show(info->lockIcon, true);
        }
    }
}

void SelectionPizza::SelectItem(int32_t index) {
    if (AudioSource* s = itemSelectSFX.get()) s->Play();
    // Marks a video completed after this tap as meant for the kind, until GetRewardedCoins changes
    // it.
    rewardType = RewardType::SelectionItem;
    ItemInfo* info = KindAt(index, "tapped");
    if (!info) return;

    if (!info->isLocked) {
        // Recorded even when there is no preview to show; the next button appears only together
        // with a preview.
        GameManager::Instance().pizzaIndex = index;
        Image* preview = pizzaImage.get();
        if (size_t(index) < pizzaArray.size() && pizzaArray[size_t(index)] && preview) {
            preview->sprite = pizzaArray[size_t(index)];
            preview->SetEnabled(true);
            Show(nextButton, true);
            if (AudioSource* s = taskSFX.get()) s->Play();
            if (ParticleSystem* p = taskParticles.get()) p->Play();
        }
    } else if (buyPanel) {
        AskToBuy(index, *info);
    } else {
        BuyLocked(index, *info);
        // BuyLocked has already redrawn the coins and locks.
        return;
    }
    ShowCoins();
    GetItemsInfo();
}

void SelectionPizza::AskToBuy(int32_t index, ItemInfo& info) {
    askedIndex_ = index;
    if (Image* picture = buyPicture.get(); picture && size_t(index) < pizzaArray.size())
        picture->sprite = pizzaArray[size_t(index)];
    Show(buyCoinTag, !info.videoUnlock);
    Show(buyVideoBadge, info.videoUnlock);
    // A video is watched, not bought: the words say which it is.
    if (Text* title = buyTitle.get()) title->text = info.videoUnlock ? "Get this pizza?" : "Buy this pizza?";
    if (Text* word = buyWord.get()) word->text = info.videoUnlock ? "Watch" : "Buy";
    if (Text* price = buyPrice.get()) price->text = std::to_string(info.requiredCoins);
    Show(buyPanel, true);
}

void SelectionPizza::ConfirmBuy() {
    Show(buyPanel, false);
    int32_t index = askedIndex_;
    // Cleared before buying, so a second tap on Buy finds no kind and spends nothing.
    askedIndex_ = -1;
    ItemInfo* info = KindAt(index, "bought");
    if (!info || !info->isLocked) return;
    // Set again because another kind or the coin video may have been tapped since the question was
    // asked, and UnlockWatchedKind relies on both values.
    rewardType = RewardType::SelectionItem;
    selectedIndex = index;
    BuyLocked(index, *info);
    ShowCoins();
    GetItemsInfo();
}

void SelectionPizza::OnRewardedVideoClosedEarly() {
    GameObject* panel = watchToEndPanel.get();
    if (!panel) return;
    panel->SetActive(true);
    // The timer holds a Ref, not the raw pointer, so a panel destroyed in the meantime is left
    // alone.
    Ref<GameObject> shown(panel);
    // Restarts the countdown: with the default 3 s, a second early close at 2 s keeps the panel up
    // until 5 s, not 3 s.
    CancelInvoke();
    Invoke([shown] { if (shown) shown->SetActive(false); }, watchToEndSeconds);
}

// The way a locked kind opens: a video to watch, or coins (with the
// not-enough dialog when they are short).
void SelectionPizza::BuyLocked(int32_t index, ItemInfo& info) {
    if (info.videoUnlock) {
        CheckVideoStatus();
    } else if (info.coinsUnlock) {
        SaveData& save = SaveData::Instance();
        if (!Coins::Spend(save.Coins, info.requiredCoins)) {
            Show(notEnoughPanel, true);
        } else {
            // Must be cleared before SelectItem below, which then takes the open branch and
            // previews the pizza. Still locked, the kind would be asked for or charged again.
            info.isLocked = false;
            if (size_t(index) < save.pizzaProps.size()) save.pizzaProps[size_t(index)].isLocked = false;
            Vorn_SaveLoad::SaveProgress();
            if (AudioSource* s = purchaseSFX.get()) s->Play();
            SelectItem(index);
        }
    }
    ShowCoins();
    GetItemsInfo();
}

void SelectionPizza::GetRewardedCoins() {
    // With this type UnlockWatchedKind returns at once, so the video brings coins and no pizza.
    rewardType = RewardType::Coins;
    CheckVideoStatus();
}

void SelectionPizza::CheckVideoStatus() {
    MyAdsManager* m = MyAdsManager::Instance();
    if (m && m->isRewardedAvailable())
        m->ShowRewardedVideos();
    else
        Show(noVideoPanel, true);
}

void SelectionPizza::OnRewardedVideoComplete() {
    Show(notEnoughPanel, false);
    SaveData& save = SaveData::Instance();
    Coins::Earn(save.Coins, kVideoCoins);
    UnlockWatchedKind();
    // One save after both steps stores the coins and the unlocked kind together; UnlockWatchedKind
    // does not save by itself.
    Vorn_SaveLoad::SaveProgress();
    ShowCoins();
}

// The child watched the video for that pizza: it opens, is chosen and stays open.
void SelectionPizza::UnlockWatchedKind() {
    if (rewardType != RewardType::SelectionItem) return;
    rewardType = RewardType::none;
    if (selectedIndex < 0 || size_t(selectedIndex) >= itemInfo.size()) return;
    ItemInfo* info = itemInfo[size_t(selectedIndex)].get();
    // rewardType is also SelectionItem after a tap on an open or a coin kind, so the kind itself
    // must still be locked and open by video.
    if (!info || !info->isLocked || !info->videoUnlock) return;
    info->isLocked = false;
    SaveData& save = SaveData::Instance();
    if (size_t(selectedIndex) < save.pizzaProps.size()) save.pizzaProps[size_t(selectedIndex)].isLocked = false;
    SelectItem(selectedIndex);
}

void SelectionPizza::ShowCoins() {
    if (Text* t = totalCoins.get()) t->text = CoinText(SaveData::Instance().Coins);
}

void SelectionPizza::Next() {
    // Emptied before the panel appears, so that no earlier fill is seen.
    if (Image* bar = fillBar.get()) bar->SetFillAmount(0);
    Show(loadingPanel, true);
    StartCoroutine(PizzaLoadingScreen(fillBar, scene_names::kProductSelection, "SelectionPizza"));
}

}  // namespace pz
