/*
 * Drives two grids of level cards from the saved counts of opened levels. Start wires the normal
 * cards' clicks and calls RefreshCards, which redraws both grids and runs again after a purchase
 * or an unlock of everything. A tap is held in selectedLevel until PlayLevel hands it to
 * GameManager and starts loading. Buying takes two steps that share lockedLevelIndex: UnlockBtn
 * records the offer and opens the panel, then PurchaseWithCoins charges for it.
 */
#include "frame/Vorn_LevelSelection.h"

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
constexpr const char* kLabel = "Level Selection";

// These lookups pass null through, so they can be nested along a card's children; a missing object
// anywhere on the path ends in null and the caller skips that label.
GameObject* FirstChild(GameObject* go) { return go && go->childCount() > 0 ? go->child(0) : nullptr; }
GameObject* ChildAt(GameObject* go, int i) { return go && go->childCount() > i ? go->child(i) : nullptr; }
Text* LabelOn(GameObject* go) { return go ? go->GetComponent<Text>() : nullptr; }
void SetFace(Button* card, const Sprite& face) {
    if (auto* img = card->GetComponent<Image>()) img->sprite = face;
}
}  // namespace

void Vorn_LevelSelection::Start() {
    soundProps.bgMusic = EnterFrameScene(soundProps.bgMusic);
    SaveData& save = SaveData::Instance();
    LevelSelectionUI& ui = levelSelectionUI;
    if (Text* coins = ui.totalCoins.get()) coins->text = CoinText(save.Coins);
    // Only on equality: a larger count (unlock-everything on a smaller grid) keeps it.
    if (save.LevelsUnlocked == int(normalLevelProps.size())) Show(ui.unlockAllLevelsBtn, false);

    ApplySoundSwitches(soundProps.bgMusic, {soundProps.defaultBtnSFX, soundProps.nextBtnSFX, soundProps.backBtnSFX,
                                            soundProps.selectionBtnSFX, soundProps.buyingBtnSFX});

    // Each listener keeps its own copy of the index. They are added here and not in RefreshCards,
    // which runs several times in one visit.
    for (size_t i = 0; i < normalLevelProps.size(); ++i)
        if (Button* card = normalLevelProps[i].gamelLevel.get())
            card->AddListener([this, i] { SelectNormalLevel(int32_t(i)); });
    // Special cards do nothing when tapped; their offers open the unlock panel.

    RefreshCards();
    Vorn_AdsManager::ShowInterstitial();
    LogEvents::Instance().EventStarted(kLabel, "level_selection_started", "");
}

// Tints the chosen card green and sets the others back to white, so one card at a time is marked.
// The index is not checked against the unlocked count; locked cards are kept out by being
// non-interactable.
void Vorn_LevelSelection::SelectNormalLevel(int32_t index) {
    selectedLevel = index;
    for (size_t i = 0; i < normalLevelProps.size(); ++i)
        if (Button* card = normalLevelProps[i].gamelLevel.get())
            if (auto* img = card->GetComponent<Image>())
                img->color = int32_t(i) == index ? Color(0, 1, 0, 1) : Color(1, 1, 1, 1);
    Play(soundProps.defaultBtnSFX);
}

// Brings both grids in line with the saved counts, so it has to run after any change to them.
// Cards without a button are skipped but still use up their index, which keeps numbers and counts
// aligned.
void Vorn_LevelSelection::RefreshCards() {
    SaveData& save = SaveData::Instance();
    const LevelSelectionUI& ui = levelSelectionUI;
    for (size_t i = 0; i < normalLevelProps.size(); ++i) {
        Button* card = normalLevelProps[i].gamelLevel.get();
        if (!card) continue;
        GameObject* labelObject = FirstChild(&card->gameObject());
        // The number is the card's first child and counts from 1, so index 0 reads 1. With 3
        // levels unlocked, indexes 0 to 2 are open, and from index 3 on the number is hidden.
        if (Text* label = LabelOn(labelObject)) label->text = std::to_string(i + 1);
        // Read through the range helper: a damaged count never locks level 1.
        bool open = int(i) < save.UnlockedLevelCount(int(normalLevelProps.size()));
        SetFace(card, open ? ui.defaultImage : ui.lockedImage);
        card->interactable = open;
        Show(labelObject, open);
    }

    // Opens the first special level for free when the scene marks it as not locked and none has
    // been opened yet. This comes before the loop below so that the loop already sees the count of
    // 1, and it is saved just the once because the count is no longer 0 afterwards.
    if (!specialLevelProps.empty() && save.EventsUnlocked == 0 && !specialLevelProps.front().isLocked) {
        save.EventsUnlocked = 1;
        // Only the card that opens loses its lock: the others keep their
        // offers, or nothing could be bought until the next visit.
        if (Button* card = specialLevelProps.front().gamelLevel.get()) Show(FirstChild(&card->gameObject()), false);
        Vorn_SaveLoad::SaveProgress();
    }

    for (size_t i = 0; i < specialLevelProps.size(); ++i) {
        SpecialLevelProperties& special = specialLevelProps[i];
        Button* card = special.gamelLevel.get();
        if (!card) continue;
        GameObject* overlay = FirstChild(&card->gameObject());
        // The saved count decides, not the scene's flag: a card below it opens and has isLocked
        // cleared, so the flag follows the save.
        if (int(i) < save.UnlockedEventCount(int(specialLevelProps.size()))) {
            SetFace(card, ui.defaultImage);
            card->interactable = true;
            special.isLocked = false;
            Show(overlay, false);
            continue;
        }
        // For a locked card, an unlockType of none hides the overlay with its offer; otherwise the
        // price is written two levels below the overlay. Either way the card ends up with the
        // locked face and cannot be tapped.
        if (special.isLocked) {
            if (special.unlockType == SpecialLevelProperties::UnlockType::none) {
                Show(overlay, false);
            } else if (Text* price = LabelOn(FirstChild(FirstChild(overlay)))) {
                price->text = std::to_string(special.unlockCoins);
            }
        }
        SetFace(card, ui.lockedImage);
        card->interactable = false;
    }
}

// Counterpart of SpecialEvents: each shows its own panel plus the button leading to the other one,
// and hides the opposite pair.
void Vorn_LevelSelection::NormalLevels() {
    Play(soundProps.defaultBtnSFX);
    Show(levelSelectionUI.normalLevelPanel, true);
    Show(levelSelectionUI.eventsBtn, true);
    Show(levelSelectionUI.specialLevelPanel, false);
    Show(levelSelectionUI.levelsBtn, false);
}

void Vorn_LevelSelection::SpecialEvents() {
    Play(soundProps.defaultBtnSFX);
    // The label's parent is switched on as well, so the coin display is visible next to the
    // prices, and the amount is written afresh.
    if (Text* coins = levelSelectionUI.totalCoins.get()) {
        Show(coins->gameObject().parent(), true);
        coins->text = Coins::Shown(SaveData::Instance().Coins);
    }
    Show(levelSelectionUI.normalLevelPanel, false);
    Show(levelSelectionUI.eventsBtn, false);
    Show(levelSelectionUI.specialLevelPanel, true);
    Show(levelSelectionUI.levelsBtn, true);
}

void Vorn_LevelSelection::PlayLevel() {
    Play(soundProps.nextBtnSFX);
    // Written before loading starts, because the level's scene reads it in its Start. If no card
    // was tapped, this is index 0, the first level.
    GameManager::Instance().selectedLevel = selectedLevel;
    Show(levelSelectionUI.loadingPanel, true);
    SceneLoading::Screen screen{levelSelectionUI.loadProgressText, levelSelectionUI.barFill, false};
    // Both branches load the same scene with the same screen; this one also hands over an
    // interstitial callback and a 3 second wait.
    if (LoadingSequence)
        StartCoroutine(SceneLoading::Run(SceneName(NextScene), screen, [] { Vorn_AdsManager::ShowInterstitial(); },
                                         Wait::Seconds(3)));
    else
        StartCoroutine(SceneLoading::Run(SceneName(NextScene), screen));
    LogEvents::Instance().EventCompleted(kLabel, "level_selection_completed", "");
}

void Vorn_LevelSelection::BackBtn() {
    Play(soundProps.backBtnSFX);
    SceneManager::LoadScene(SceneName(PreviousScene));
    LogEvents::Instance().Event(kLabel, "level_selection_to_player_selection", "");
}

// Opens the offer for one special level without charging anything. The old warning is cleared
// first so that a failed purchase does not show on the new offer, and a bad index returns before
// lockedLevelIndex or the panel is touched.
void Vorn_LevelSelection::UnlockBtn(int32_t levelIndex) {
    Play(soundProps.defaultBtnSFX);
    if (Text* warning = levelSelectionUI.notEnoughCoins.get()) warning->SetEnabled(false);
    if (levelIndex < 0 || size_t(levelIndex) >= specialLevelProps.size()) {
        Debug::LogWarning("Vorn_LevelSelection: special level " + std::to_string(levelIndex) +
                          " does not exist; no unlock offer shown");
        return;
    }
    lockedLevelIndex = levelIndex;
    GameObject* panel = levelSelectionUI.unlockPanel.get();
    // The price label is found by position: the panel's first child, that one's second child, then
    // its first child. Rearranging the panel in the scene breaks this path, and the text is then
    // left as it was.
    if (Text* price = LabelOn(FirstChild(ChildAt(FirstChild(panel), 1))))
        price->text = std::to_string(specialLevelProps[size_t(levelIndex)].unlockCoins);
    Show(panel, true);
}

void Vorn_LevelSelection::PurchaseWithCoins() {
    Text* warning = levelSelectionUI.notEnoughCoins.get();
    if (warning) warning->SetEnabled(false);
    Play(soundProps.buyingBtnSFX);
    if (lockedLevelIndex < 0 || size_t(lockedLevelIndex) >= specialLevelProps.size()) {
        Debug::LogWarning("Vorn_LevelSelection: no special level " + std::to_string(lockedLevelIndex) +
                          " to buy; nothing charged");
        return;
    }
    SaveData& save = SaveData::Instance();
    int32_t price = specialLevelProps[size_t(lockedLevelIndex)].unlockCoins;
    // Spend takes the coins and reports success in one step, so the counter below moves once the
    // price is paid. On failure the panel stays open with the warning showing.
    if (!Coins::Spend(save.Coins, price)) {
        if (warning) warning->SetEnabled(true);
        Debug::Log("Not Enough Coins");
        return;
    }
    Show(levelSelectionUI.unlockPanel, false);
    // The counter opens the next special level in order, whichever offer was used.
    save.EventsUnlocked += 1;
    if (Text* coins = levelSelectionUI.totalCoins.get()) coins->text = Coins::Shown(save.Coins);
    // Has to follow the counter change, since the cards are drawn from EventsUnlocked.
    RefreshCards();
    // Kept at once, as a player purchase is: a purchase must not be lost with the app.
    Vorn_SaveLoad::SaveProgress();
}

void Vorn_LevelSelection::CancleBtn() {
    Play(soundProps.defaultBtnSFX);
    Show(levelSelectionUI.unlockPanel, false);
}

void Vorn_LevelSelection::UnlockAllLevels() {
    Play(soundProps.buyingBtnSFX);
    Helper::UnlockAllLevels(int(normalLevelProps.size()));
    RefreshCards();
    Ref<GameObject> button = levelSelectionUI.unlockAllLevelsBtn;
    // The lambda captures nothing and takes the button as a parameter, because parameters are
    // copied into the coroutine while captures would die with the temporary lambda before the wait
    // ends. The reference is looked up again after the second, in case the button is gone by then.
    StartCoroutine([](Ref<GameObject> button) -> Routine {
        co_await Wait::Seconds(1);
        if (GameObject* b = button.get()) b->SetActive(false);
    }(button));
}

}  // namespace pz
