#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/GamePlay_Sounds.h"
#include "frame/Gameplay_Level_Props.h"
#include "frame/Gameplay_PlayerProps.h"
#include "frame/Gameplay_UI.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "state/Scenes.h"

namespace pz {

// Runs one level of the frame's level play: sets the level and the player up,
// types the start instruction, counts the timer down in real time, and ends
// the level with a win or a loss: reward, panel after a delay, next level
// opened, save, interstitial. The level's own play code reports the end
// through LevelComplete() or LevelFailed().
class Vorn_GameController : public Component {
public:
    GamePlay_Sounds soundProps;
    Gameplay_UI gameplay_UI;
    std::vector<Gameplay_PlayerProps> playerProps;
    std::vector<Gameplay_Level_Props> gameplay_Level_Props;
    bool isDebug = false;
    int32_t playLevel = 1;      // debug: counted from 1
    int32_t currentPlayer = 1;  // debug: counted from 1; after start the chosen index
    int32_t currentTexture = 1; // debug: counted from 1
    Scenes PreviousScene = Scenes::MySplashScreen;
    Scenes NextScene = Scenes::MySplashScreen;
    float GameWinDelay = 1;
    float GameLooseDelay = 1;
    int32_t SequenceID = 3;

    void Start() override;

    void StartPlaying();
    void LevelComplete();
    void LevelFailed();
    void DoubleYourReward();
    void PauseGame();
    void ResumeGame();
    void RetryLevel();
    void NextLevel();
    void MainMenu();

    // The parts of the reward formula, for a level's record and the timer.
    struct Reward {
        int32_t r = 0;      // seconds left minus one
        float time = 0;     // T
        float kills = 0;    // K
        float objectives = 0;  // O
        int32_t paid = 0;   // S = K + (T + O), truncated
        int32_t shown = 0;  // K + (O + (T + winReward))
    };
    static Reward ComputeReward(const Gameplay_Level_Props& level, int32_t minutes, int32_t seconds, int32_t kills,
                                int32_t objectives);
    // "01 : 30" for 1 minute 30; a taken minute (0 and 60) reads 01 : 00.
    static std::string TimeText(int32_t minutes, int32_t seconds);

    bool isTimerPaused() const { return timerPaused; }
    int32_t level() const { return currentLevel; }
    int32_t reward() const { return totalReward; }
    int32_t secondsLeft() const { return totalSeconds; }

private:
    Gameplay_Level_Props* CurrentLevel();
    Gameplay_PlayerProps* CurrentPlayer();
    void GuardSelections();
    void LevelSetUp();
    void SetTime();
    void CalculateRewardAmount();
    void HidePlayerControls();
    void LeaveFor(const std::string& scene);
    Routine StartInstruction();
    Routine Timer();
    Routine WinSequence();
    Routine LoseSequence();

    int32_t totalMinutes = 0, totalSeconds = 0;
    std::string levelTime, _Minutes, _Seconds;
    std::string _Zero = "0", _Colon = " : ";
    bool timerPaused = false;
    bool timerRunning = false;
    int32_t currentLevel = 0;
    int32_t totalReward = 0;
};

}  // namespace pz
