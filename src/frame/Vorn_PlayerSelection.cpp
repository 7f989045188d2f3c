/*
 * Runs the character screen from two parallel lists: playerProps, the configured characters with
 * their scene objects, and SaveData.Players, the stored records. They are matched by position
 * alone, so reordering playerProps would hand one character's lock to another. Start merges the
 * lists first, because drawing and counting read the locks from playerProps. The arrows and
 * ScrollSelect move playerCounter, redraw through ShowCurrentPlayer and copy the choice to
 * GameManager.selectedPlayer. A coin purchase changes both lists and saves before it redraws.
 */
#include "frame/Vorn_PlayerSelection.h"

#include "ads/Vorn_AdsManager.h"
#include "frame/FrameMusic.h"
#include "frame/SceneLoading.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/scene/UnsetSafe.h"
#include "state/CoinText.h"
#include "state/GameManager.h"
#include "state/Helper.h"
#include "state/LogEvents.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "state/Coins.h"

namespace pz {

namespace {
constexpr const char* kLabel = "Player Selection";

template <class C> void ShowOwner(const Ref<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject().SetActive(on);
}
// A stat of 100 fills the bar and 45 fills 0.45 of it; values outside 0 to 100 are passed on
// unclamped.
void Fill(const Ref<Image>& bar, int32_t stat) {
    if (Image* img = bar.get()) img->SetFillAmount(float(stat) / 100.0f);
}
}  // namespace

void Vorn_PlayerSelection::Start() {
    // The returned source replaces the configured one, so the sound switches applied below act on
    // the source that EnterFrameScene chose.
    soundProps.bgMusic = EnterFrameScene(soundProps.bgMusic);
    Show(uIElements.leftBtn, false);
    // Must come before ShowCurrentPlayer and CountUnlockedPlayers: until the stored locks are
    // copied in, a character bought in an earlier session still has its configured lock.
    SyncPlayerRecords();

    const SaveData& save = SaveData::Instance();
    ApplySoundSwitches(soundProps.bgMusic, {soundProps.defaultBtnSFX, soundProps.nextBtnSFX, soundProps.backBtnSFX,
                                            soundProps.selectionBtnSFX, soundProps.purchasingSFX});
    // One character only: nothing to step to.
    if (playerProps.size() <= 1) Show(uIElements.rightBtn, false);
    ShowCurrentPlayer();
    CountUnlockedPlayers();

    if (Text* name = uIElements.profileName.get()) name->text = save.ProfileName;
    // A negative index means there is no picture to show. An index that differs from the stored
    // one is a fallback: it is logged and shown, but the stored choice is not changed here.
    if (int avatar = save.SelectedAvatarIndex(int(playerAvatars.size())); avatar >= 0) {
        if (avatar != save.SelectedAvatar)
            Debug::LogWarning("Vorn_PlayerSelection: stored avatar " + std::to_string(save.SelectedAvatar) +
                              " is not one of the " + std::to_string(playerAvatars.size()) +
                              " avatars; showing the first");
        if (Image* img = uIElements.profileImg.get()) img->sprite = playerAvatars[size_t(avatar)];
    }
    Vorn_AdsManager::ShowInterstitial();
    LogEvents::Instance().EventStarted(kLabel, "player_selection_started", "");
}

// Works in two passes: the first brings the stored list up to the configured one, the second
// copies the records back into playerProps. With 2 records and 4 characters, records 0 and 1 are
// kept and 2 and 3 are appended, so stored[k] exists for each k in the second pass. Extra records
// beyond the configured characters stay untouched.
void Vorn_PlayerSelection::SyncPlayerRecords() {
    std::vector<PlayerProps>& stored = SaveData::Instance().Players;
    const size_t n = stored.size();
    // The lock is left out on purpose of this copy: refreshing the stats of a stored character
    // through updateNow must not lock a bought one again.
    auto copyStats = [](const PlayerProperties& from, PlayerProps& to) {
        to.playerName = from.playerName;
        to.playerRange = from.playerRange;
        to.playerHealth = from.playerHealth;
        to.playerDamage = from.playerDamage;
    };
    for (size_t k = 0; k < playerProps.size(); ++k) {
        const PlayerProperties& p = playerProps[k];
        if (k < n) {
            if (p.updateNow) copyStats(p, stored[k]);
        } else {
            PlayerProps record;
            copyStats(p, record);
            // Only a new record takes its lock from the configuration.
            record.isLocked = p.isLocked;
            stored.push_back(record);
        }
    }
    // The lock state comes from the file once a record exists.
    for (size_t k = 0; k < playerProps.size(); ++k) {
        PlayerProperties& p = playerProps[k];
        const PlayerProps& r = stored[k];
        p.playerName = r.playerName;
        p.playerRange = r.playerRange;
        p.playerHealth = r.playerHealth;
        p.playerDamage = r.playerDamage;
        p.isLocked = r.isLocked;
    }
    Vorn_SaveLoad::SaveProgress();
}

void Vorn_PlayerSelection::ShowCurrentPlayer() {
    if (Text* coins = uIElements.totalCoins.get()) coins->text = CoinText(SaveData::Instance().Coins);
    // Hiding comes before the range check, so a counter outside the list leaves no character on
    // show.
    for (size_t i = 0; i < playerProps.size(); ++i)
        if (int32_t(i) != playerCounter) Show(playerProps[i].playerObject, false);
    if (playerCounter < 0 || size_t(playerCounter) >= playerProps.size()) return;

    const PlayerProperties& p = playerProps[size_t(playerCounter)];
    Fill(playerStats.healthFill, p.playerHealth);
    Fill(playerStats.damageFill, p.playerDamage);
    Fill(playerStats.rangeFill, p.playerRange);
    Show(p.playerObject, true);
    // Next and buy exclude each other: an unlocked character offers nextBtn, a locked one buyBtn.
    if (!p.isLocked) {
        ShowOwner(uIElements.buyingCoinSlot, false);
        ShowOwner(uIElements.buyBtn, false);
        ShowOwner(uIElements.nextBtn, true);
        return;
    }
    if (p.unlockType == PlayerProperties::UnlockType::withCoins) ShowOwner(uIElements.buyingCoinSlot, true);
    // The price label is looked up as the slot's first child; a slot without children, or a first
    // child without a Text, is left as it is.
    if (Image* slot = uIElements.buyingCoinSlot.get(); slot && slot->gameObject().childCount() > 0)
        if (auto* price = slot->gameObject().child(0)->GetComponent<Text>()) price->text = std::to_string(p.unlockCoins);
    ShowOwner(uIElements.buyBtn, true);
    ShowOwner(uIElements.nextBtn, false);
}

// Each unlocked character adds 1. An empty list gives 0 of 0 and therefore hides the button too.
void Vorn_PlayerSelection::CountUnlockedPlayers() {
    size_t unlocked = 0;
    for (const auto& p : playerProps) unlocked += !p.isLocked;
    if (unlocked == playerProps.size()) HideUnlockAllSoon();
}

// The button is passed as a parameter because a coroutine keeps its parameters alive across the
// wait, while a capture would die with the temporary lambda. The reference is resolved only after
// the second has passed, when the button may be gone.
void Vorn_PlayerSelection::HideUnlockAllSoon() {
    StartCoroutine([](Ref<GameObject> button) -> Routine {
        co_await Wait::Seconds(1);
        if (GameObject* b = button.get()) b->SetActive(false);
    }(uIElements.unlockAllPlayersBtn));
}

void Vorn_PlayerSelection::RightSeletionBtn() {
    Play(soundProps.selectionBtnSFX);
    // The cast comes before the subtraction, so an empty list gives -1 instead of wrapping round
    // to a huge unsigned value; neither test below then matches counter 0.
    int32_t last = int32_t(playerProps.size()) - 1;
    if (playerCounter < last) {
        Show(uIElements.leftBtn, true);
        playerCounter += 1;
        ShowCurrentPlayer();
    }
    // Tested after the step: with 3 characters, going from 1 to 2 reaches the last and hides the
    // arrow at once.
    if (playerCounter == last) Show(uIElements.rightBtn, false);
    GameManager::Instance().selectedPlayer = playerCounter;
}

void Vorn_PlayerSelection::LeftSelectionBtn() {
    Play(soundProps.selectionBtnSFX);
    if (playerCounter > 0) {
        Show(uIElements.rightBtn, true);
        playerCounter -= 1;
        ShowCurrentPlayer();
    }
    if (playerCounter == 0) Show(uIElements.leftBtn, false);
    GameManager::Instance().selectedPlayer = playerCounter;
}

// A bad index returns before anything changes, so the shown character, GameManager's choice and
// the sound are all left alone.
void Vorn_PlayerSelection::ScrollSelect(int32_t selectIndex) {
    if (selectIndex < 0 || size_t(selectIndex) >= playerProps.size()) {
        Debug::LogWarning("Vorn_PlayerSelection: character " + std::to_string(selectIndex) + " is not one of the " +
                          std::to_string(playerProps.size()) + "; the choice stays");
        return;
    }
    GameManager::Instance().selectedPlayer = selectIndex;
    Play(soundProps.selectionBtnSFX);
    playerCounter = selectIndex;
    ShowCurrentPlayer();
}

// Only opens the popup with the price; no coins move until BuyWithCoins.
void Vorn_PlayerSelection::BuyBtn() {
    Play(soundProps.defaultBtnSFX);
    if (playerCounter < 0 || size_t(playerCounter) >= playerProps.size()) return;
    if (Text* t = uIElements.requiredCoins.get())
        t->text = std::to_string(playerProps[size_t(playerCounter)].unlockCoins);
    Show(uIElements.buyingPopup, true);
}

void Vorn_PlayerSelection::BuyWithCoins() {
    Play(soundProps.defaultBtnSFX);
    if (playerCounter < 0 || size_t(playerCounter) >= playerProps.size()) return;
    SaveData& save = SaveData::Instance();
    PlayerProperties& p = playerProps[size_t(playerCounter)];
    // A refused payment leaves the popup open with the warning on; CancelPopup turns both off.
    if (!Coins::Spend(save.Coins, p.unlockCoins)) {
        if (Text* warning = uIElements.notEnoughCoins.get()) warning->SetEnabled(true);
        return;
    }
    Play(soundProps.purchasingSFX);
    Show(uIElements.buyingPopup, false);
    // The lock is cleared in the stored record, which lasts, and in the working copy, which the
    // screen draws from. Both this and the payment come before SaveProgress, so one save holds the
    // coins spent and the character gained.
    if (size_t(playerCounter) < save.Players.size()) save.Players[size_t(playerCounter)].isLocked = false;
    p.isLocked = false;
    Vorn_SaveLoad::SaveProgress();
    ShowCurrentPlayer();
    if (Text* coins = uIElements.totalCoins.get()) coins->text = Coins::Shown(save.Coins);
    CountUnlockedPlayers();
}

void Vorn_PlayerSelection::CancelPopup() {
    Play(soundProps.defaultBtnSFX);
    if (Text* warning = uIElements.notEnoughCoins.get()) warning->SetEnabled(false);
    Show(uIElements.buyingPopup, false);
}

void Vorn_PlayerSelection::UnlockAllPlayers() {
    Play(soundProps.purchasingSFX);
    Helper::UnlockAllPlayers();
    // ShowCurrentPlayer reads these working copies, so they have to be unlocked as well before the
    // redraw.
    for (auto& p : playerProps) p.isLocked = false;
    ShowCurrentPlayer();
    HideUnlockAllSoon();
}

void Vorn_PlayerSelection::PlayLevel() {
    GameManager& run = GameManager::Instance();
    run.selectedPlayer = playerCounter;
    run.selectedTexture = playerCounter;
    Show(uIElements.loadingPanel, true);
    // A copy of the reference is captured, so the callback does not need this component.
    Ref<AudioSource> nextSound = soundProps.nextBtnSFX;
    StartCoroutine(SceneLoading::Run(SceneName(NextScene), {uIElements.loadProgressText, uIElements.loadingFillBar, true},
                                     [nextSound] { Play(nextSound); }));
    LogEvents::Instance().Event(kLabel, "player_selection_to_level_selection", "");
}

void Vorn_PlayerSelection::BackBtn() {
    Play(soundProps.backBtnSFX);
    SceneManager::LoadScene(SceneName(PreviousScene));
    LogEvents::Instance().Event(kLabel, "player_selection_to_main_menu", "");
}

}  // namespace pz
