/*
 * Start forces the level, player and texture chosen in GameManager into range, copies level and
 * player into currentLevel and currentPlayer, and builds the scene around them. Timer and SetTime
 * then count totalMinutes and totalSeconds down, and ComputeReward turns what is left of them into
 * coins. LevelComplete and LevelFailed pay at once, then start a delayed routine that shows the
 * end panel and sets the time scale to 0. The buttons that leave go through LeaveFor, and the next
 * scene's Start picks up the selection kept in GameManager.
 */
#include "frame/Vorn_GameController.h"

#include <cmath>
#include <cstdio>

#include "ads/Vorn_AdsManager.h"
#include "frame/FrameMusic.h"
#include "frame/SceneLoading.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/scene/Camera.h"
#include "platform/scene/UnsetSafe.h"
#include "state/GameManager.h"
#include "state/Helper.h"
#include "state/LogEvents.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "state/Coins.h"

namespace pz {

namespace {
constexpr const char* kLabel = "Game Play";

// An unset label is skipped, so a scene may leave out any text it does not use.
void Write(const Ref<Text>& t, const std::string& text) {
    if (Text* label = t.get()) label->text = text;
}
std::string Number(int32_t n) { return std::to_string(n); }
// An index the run state carries that the scene may not have: logged, then the first.
int32_t Guard(int32_t index, size_t count, const char* what) {
    // An empty list has no first entry to fall back on, so the index passes through unchanged;
    // CurrentLevel() and CurrentPlayer() then return null and their callers stop or skip.
    if (count == 0 || (index >= 0 && size_t(index) < count)) return index;
    Debug::LogWarning(std::string("Vorn_GameController: ") + what + " " + std::to_string(index) +
                      " is not one of the " + std::to_string(count) + "; using the first");
    return 0;
}
}  // namespace

std::string Vorn_GameController::TimeText(int32_t minutes, int32_t seconds) {
    // The time really left, so a minute just taken (0 and 60) still reads 01 : 00.
    int32_t left = std::max(0, minutes * 60 + seconds);
    // Minutes are derived again from the total: 0 and 75 give 75 seconds, shown as 01 : 15. Two
    // digits are a minimum width, so 100 minutes print as 100 : 00.
    int32_t m = left / 60, s = left % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d : %02d", int(m), int(s));
    return buf;
}

// A pure calculation on its arguments: it pays nothing and changes no state, so
// CalculateRewardAmount decides where the coins go. Parts the level does not switch on stay 0.
Vorn_GameController::Reward Vorn_GameController::ComputeReward(const Gameplay_Level_Props& level, int32_t minutes,
                                                                int32_t seconds, int32_t kills, int32_t objectives) {
    Reward out;
    out.r = minutes * 60 + seconds - 1;
    // Requiring at least 1 second keeps the division below off zero. With 120 seconds, a
    // timeReward of 50 and 1 minute 1 second left, r is 60, which is 50 percent of the time and
    // earns 25.
    if (level.isTimeBased && level.timeInSeconds >= 1) {
        float part = std::floor(((float(out.r) / float(level.timeInSeconds)) * 100.0f) * float(level.timeReward) /
                                100.0f);
        // Time that ran out earns nothing rather than costing a coin.
        out.time = part < 0 ? 0.0f : part;
    }
    if (level.isKillingIncluded) out.kills = float(kills * level.perKillReward);
    if (level.isObjecttiveIncluded) out.objectives = float(objectives * level.perObjectiveReward);
    // paid leaves out winReward because LevelComplete pays that separately, while shown includes
    // it for the win panels. With 30 for kills, 40 for objectives, 25 for time and a winReward of
    // 100, paid is 95 and shown is 195.
    out.paid = int32_t(out.kills + (out.time + out.objectives));
    out.shown = int32_t(out.kills + (out.objectives + (out.time + float(level.winReward))));
    return out;
}

// Null when the index is outside the list, which includes an empty list, so callers test the
// result. The pointer goes straight into the vector and must not be held across a change of its
// size.
Gameplay_Level_Props* Vorn_GameController::CurrentLevel() {
    if (currentLevel < 0 || size_t(currentLevel) >= gameplay_Level_Props.size()) return nullptr;
    return &gameplay_Level_Props[size_t(currentLevel)];
}

Gameplay_PlayerProps* Vorn_GameController::CurrentPlayer() {
    if (currentPlayer < 0 || size_t(currentPlayer) >= playerProps.size()) return nullptr;
    return &playerProps[size_t(currentPlayer)];
}

void Vorn_GameController::Start() {
    soundProps.bgMusic = EnterFrameScene(soundProps.bgMusic);
    GameManager& run = GameManager::Instance();
    // The run counters outlive the scene in GameManager, so they are cleared here; otherwise the
    // last level's kills and objectives would count towards this reward, and a showStats left true
    // would end Timer at its first check.
    run.totalKills = 0;
    run.objectivesAchieved = 0;
    run.showStats = false;
    Show(gameplay_UI.pauseBtn, false);

    // The debug fields count from 1 and the run state from 0. currentPlayer must be read here,
    // before it is overwritten below with the chosen index.
    if (isDebug) {
        run.selectedLevel = playLevel - 1;
        run.selectedPlayer = currentPlayer - 1;
        run.selectedTexture = currentTexture - 1;
    }
    GuardSelections();
    currentLevel = run.selectedLevel;
    currentPlayer = run.selectedPlayer;
    Write(gameplay_UI.gameLevel, Number(currentLevel + 1));
    Write(gameplay_UI.totalCoins, Coins::Shown(SaveData::Instance().Coins));

    if (Gameplay_Level_Props* level = CurrentLevel()) {
        // 90 seconds become 1 and 30. An even 120 become 2 and 0, which SetTime at once turns into
        // 1 and 60, still shown as 02 : 00.
        totalMinutes = level->timeInSeconds / 60;
        totalSeconds = level->timeInSeconds % 60;
        SetTime();
        // Every level is set up at once, so its content and player show
        // behind the instruction too.
        LevelSetUp();
        // With an instruction the count-down is not started here: StartPlaying starts it once the
        // player closes the panel.
        if (level->showInstruction)
            StartCoroutine(StartInstruction());
        else if (level->isTimeBased)
            StartCoroutine(Timer());
        // Without a time limit the label's parent is hidden, so whatever surrounds the label goes
        // with it.
        if (!level->isTimeBased)
            if (Text* t = gameplay_UI.levelTime.get(); t && t->gameObject().parent())
                t->gameObject().parent()->SetActive(false);
    }

    ApplySoundSwitches(soundProps.bgMusic, {soundProps.countDownSFX, soundProps.defaultBtnSFX,
                                            soundProps.gameCompleteSFX, soundProps.loseSFX, soundProps.winSFX});
    // The kept music was stopped by the last level's end; a new level brings it back.
    AudioSource* music = soundProps.bgMusic.get();
    if (SaveData::Instance().isMusic && music && !music->isPlaying()) music->Play();
    LogEvents::Instance().EventStarted(kLabel, "gameplay_" + Number(currentLevel + 1) + "_started", "");
}

// Corrected values are written back to GameManager, since LevelSetUp and WinSequence read the
// selection from there again. A player without textures leaves selectedTexture unchecked, and
// LevelSetUp skips texturing in that case.
void Vorn_GameController::GuardSelections() {
    GameManager& run = GameManager::Instance();
    run.selectedLevel = Guard(run.selectedLevel, gameplay_Level_Props.size(), "level");
    run.selectedPlayer = Guard(run.selectedPlayer, playerProps.size(), "player");
    // The player is a valid index now, or there are no players at all.
    if (playerProps.empty()) return;
    const Gameplay_PlayerProps& player = playerProps[size_t(run.selectedPlayer)];
    if (!player.playerTextures.empty())
        run.selectedTexture = Guard(run.selectedTexture, player.playerTextures.size(), "texture");
}

// Keeps the chosen level and player and destroys the others, so switching to another one needs the
// scene loaded again. It must run after GuardSelections, because the texture index is used here
// without a further check.
void Vorn_GameController::LevelSetUp() {
    Show(gameplay_UI.pauseBtn, true);
    for (size_t i = 0; i < gameplay_Level_Props.size(); ++i) {
        GameObject* content = gameplay_Level_Props[i].gameLevel.get();
        if (!content) continue;
        if (int32_t(i) == currentLevel)
            content->SetActive(true);
        else
            pz::Destroy(content);
    }
    const Gameplay_Level_Props* level = CurrentLevel();
    for (size_t i = 0; i < playerProps.size(); ++i) {
        Gameplay_PlayerProps& p = playerProps[i];
        GameObject* player = p.player.get();
        if (int32_t(i) != currentPlayer) {
            if (player) pz::Destroy(player);
            continue;
        }
        if (GameObject* cam = p.playerCamera.get()) {
            cam->SetActive(true);
            if (auto* c = cam->GetComponentInChildren<Camera>(true)) c->SetEnabled(true);
        }
        Show(p.playerControls, true);
        if (!player) continue;
        // The player is moved before being activated, so it first appears at the spawn point.
        // Without a spawn point it stays where the scene placed it.
        if (level && level->spawnPoint) {
            player->SetPosition(level->spawnPoint->position());
            player->SetEulerAngles(level->spawnPoint->eulerAngles());
        }
        player->SetActive(true);
        if (!p.playerTextures.empty())
            Helper::SetTextures(player, p.playerTextures[size_t(GameManager::Instance().selectedTexture)]);
    }
}

// Types the text one char at a time behind a stopped game. The time scale is 0 here, so the pauses
// are real seconds. The text is copied first, so the routine does not lean on the level record
// while it waits.
Routine Vorn_GameController::StartInstruction() {
    Time::SetTimeScale(0);
    Show(gameplay_UI.instructionPanel, true);
    Write(gameplay_UI.startInstruction, "");
    const Gameplay_Level_Props* level = CurrentLevel();
    std::string instruction = level ? level->levelInstruction : std::string();
    for (char c : instruction) {
        if (Text* t = gameplay_UI.startInstruction.get()) t->text += c;
        co_await Wait::RealSeconds(0.01);
    }
}

// Undoes the stop made by StartInstruction and begins the count-down that Start held back.
void Vorn_GameController::StartPlaying() {
    Time::SetTimeScale(1);
    Show(gameplay_UI.instructionPanel, false);
    if (const Gameplay_Level_Props* level = CurrentLevel(); level && level->isTimeBased) StartCoroutine(Timer());
}

// Borrows a minute as soon as the seconds reach 0: 1 and 0 become 0 and 60, and the next tick
// gives 0 and 59. The borrow comes before the text is built, and TimeText reads both forms as the
// same time.
void Vorn_GameController::SetTime() {
    if (totalSeconds == 0 && totalMinutes >= 1) {
        totalMinutes -= 1;
        totalSeconds = 60;
    }
    levelTime = TimeText(totalMinutes, totalSeconds);
    // The split relies on _Colon being the same separator that TimeText prints; the two must
    // change together.
    auto dash = levelTime.find(_Colon);
    _Minutes = levelTime.substr(0, dash);
    _Seconds = levelTime.substr(dash + _Colon.size());
    Write(gameplay_UI.levelTime, levelTime);
}

// Ticks in real seconds, which a time scale of 0 does not hold back, so a pause needs the
// timerPaused flag. timerRunning is not cleared at the end, so a finished count-down is not
// started again in this scene.
Routine Vorn_GameController::Timer() {
    // One count-down at a time, however often play is pressed.
    if (timerRunning) co_return;
    timerRunning = true;
    while (totalMinutes > 0 || totalSeconds > 0) {
        // Once showStats is set the count-down stops without failing the level: with minutes left
        // it returns, and with just seconds left it breaks out with totalSeconds above 0, which
        // the check after the loop rejects.
        if (GameManager::Instance().showStats) {
            if (totalMinutes > 0) co_return;
            break;
        }
        co_await Wait::RealSeconds(1);
        if (!timerPaused) {
            Play(soundProps.countDownSFX);
            totalSeconds -= 1;
            SetTime();
        }
    }
    const Gameplay_Level_Props* level = CurrentLevel();
    if (totalSeconds <= 0 && level && level->failOnTimeUp) {
        GameManager::Instance().showStats = true;
        LevelFailed();
    }
}

void Vorn_GameController::CalculateRewardAmount() {
    const Gameplay_Level_Props* level = CurrentLevel();
    if (!level) return;
    const GameManager& run = GameManager::Instance();
    Reward r = ComputeReward(*level, totalMinutes, totalSeconds, run.totalKills, run.objectivesAchieved);
    // The same amount goes to the stored coins and to totalReward, which DoubleYourReward later
    // pays out once more.
    Coins::Earn(SaveData::Instance().Coins, r.paid);
    Coins::Earn(totalReward, r.paid);
    Write(gameplay_UI.levelCompleteCoins, Number(r.shown));
    Write(gameplay_UI.gameCompleteCoins, Number(r.shown));
    Vorn_SaveLoad::SaveProgress();
}

void Vorn_GameController::HidePlayerControls() {
    if (Gameplay_PlayerProps* p = CurrentPlayer()) Show(p->playerControls, false);
}

void Vorn_GameController::LevelComplete() {
    Gameplay_Level_Props* level = CurrentLevel();
    if (!level) return;
    HidePlayerControls();
    // winReward is paid before CalculateRewardAmount so that the save made there already holds it.
    Coins::Earn(SaveData::Instance().Coins, level->winReward);
    Coins::Earn(totalReward, level->winReward);
    CalculateRewardAmount();
    StartCoroutine(WinSequence());
}

Routine Vorn_GameController::WinSequence() {
    co_await Wait::Seconds(GameWinDelay);
    if (AudioSource* music = soundProps.bgMusic.get()) music->Stop();
    Play(soundProps.winSFX);
    SaveData& save = SaveData::Instance();
    if (currentLevel == int32_t(gameplay_Level_Props.size()) - 1) {
        Show(gameplay_UI.gameCompletePanel, true);
        LogEvents::Instance().EventCompleted(kLabel, "gameplay_completed", "");
    } else {
        // Only winning the highest open level opens the next one; a damaged
        // stored count is read as the levels really open.
        int open = save.UnlockedLevelCount(int(gameplay_Level_Props.size()));
        // selectedLevel counts from 0 and open from 1. With 3 levels open, winning index 2 gives 3
        // == 3 and opens a fourth, while replaying index 0 gives 1 and changes nothing.
        if (GameManager::Instance().selectedLevel + 1 == open) save.LevelsUnlocked = open + 1;
        Show(gameplay_UI.levelCompletePanel, true);
        LogEvents::Instance().EventCompleted(kLabel, "gameplay_" + Number(currentLevel + 1) + "_completed", "");
    }
    Write(gameplay_UI.totalCoins, Coins::Shown(save.Coins));
    // The reward was saved before the delay; this second save keeps the newly opened level.
    Vorn_SaveLoad::SaveProgress();
    Time::SetTimeScale(0);
    Vorn_AdsManager::ShowInterstitial();
}

void Vorn_GameController::LevelFailed() {
    Gameplay_Level_Props* level = CurrentLevel();
    if (!level) return;
    CalculateRewardAmount();
    Coins::Earn(SaveData::Instance().Coins, level->loseReward);  // kept with the next save
    // Cleared after the reward has been worked out, so a later calculation on this record finds
    // nothing for time, kills or objectives. Done any earlier, the failed level would pay none of
    // them.
    level->timeReward = 0;
    level->perKillReward = 0;
    level->perObjectiveReward = 0;
    HidePlayerControls();
    StartCoroutine(LoseSequence());
}

Routine Vorn_GameController::LoseSequence() {
    co_await Wait::Seconds(GameLooseDelay);
    if (AudioSource* music = soundProps.bgMusic.get()) music->Stop();
    Play(soundProps.loseSFX);
    Show(gameplay_UI.levelFailPanel, true);
    Write(gameplay_UI.totalCoins, Coins::Shown(SaveData::Instance().Coins));
    Time::SetTimeScale(0);
    Vorn_AdsManager::ShowInterstitial();
    LogEvents::Instance().EventFailed(kLabel, "gameplay_" + Number(currentLevel + 1) + "_failed", "");
}

// Pays totalReward a second time and leaves the field itself as it was; the label shows it added
// to itself.
void Vorn_GameController::DoubleYourReward() {
    Coins::Earn(SaveData::Instance().Coins, totalReward);
    Vorn_SaveLoad::SaveProgress();
    Write(gameplay_UI.totalCoins, Coins::Shown(SaveData::Instance().Coins));
    Write(gameplay_UI.levelCompleteCoins, Number(Coins::Added(totalReward, totalReward)));
}

void Vorn_GameController::PauseGame() {
    // Pause and resume each flip the flag, so they have to be called in pairs. A tick already
    // under way is dropped if the flag is set when its second ends.
    timerPaused = !timerPaused;
    Vorn_AdsManager::ShowInterstitial();
    Time::SetTimeScale(0);
    AudioListener::SetPause(true);
    Show(gameplay_UI.pausePanel, true);
}

void Vorn_GameController::ResumeGame() {
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    Show(gameplay_UI.pausePanel, false);
    timerPaused = !timerPaused;
}

// Shared exit for retry, next and menu. It is often reached with the time scale at 0, after a win,
// a loss or a pause, so the wait handed over is in real seconds. The callback holds its own copy
// of the UI references and does not use this component.
void Vorn_GameController::LeaveFor(const std::string& scene) {
    Show(gameplay_UI.loadingPanel, true);
    Gameplay_UI ui = gameplay_UI;
    StartCoroutine(SceneLoading::Run(scene, {ui.loadProgressText, ui.loadingBarFill, true},
                                     [ui] {
                                         Show(ui.pausePanel, false);
                                         Show(ui.levelCompletePanel, false);
                                         Show(ui.levelFailPanel, false);
                                         Show(ui.gameCompletePanel, false);
                                     },
                                     Wait::RealSeconds(1)));
}

void Vorn_GameController::RetryLevel() {
    LeaveFor(SceneManager::ActiveSceneName());
    LogEvents::Instance().Event(kLabel, "gameplay_to_replay_level", "");
}

void Vorn_GameController::NextLevel() {
    GameManager& run = GameManager::Instance();
    // The index moves in GameManager, not in currentLevel, because the next scene's Start reads it
    // from there. On the last level it stays put, so that level is played again.
    if (run.selectedLevel < int32_t(gameplay_Level_Props.size()) - 1) run.selectedLevel += 1;
    LeaveFor(SceneName(NextScene));
    LogEvents::Instance().Event(kLabel, "gameplay_to_next_level", "");
}

void Vorn_GameController::MainMenu() {
    LeaveFor(SceneName(PreviousScene));
    LogEvents::Instance().Event(kLabel, "gameplay_to_main_menu", "");
}

}  // namespace pz
