/*
 * Plans the levels by number and builds the scene they are played in. PlanLevel and
 * PlanSpecialLevel turn an index into waves, goals, rewards and a clock, with the special plans
 * starting from an ordinary one. BuildGamePlayScene makes the Vorn_GameController first, then a
 * hidden TapTargetsLevel for each plan, and pushes the matching props to the controller in the
 * same order. The top bar, dialogs and end panels follow, wired to the controller through its UI
 * fields one way and button callbacks the other.
 */
#include "scenes/GamePlayScene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "ads/Vorn_OfferWall.h"
#include "effects/UIAnimationsManager.h"
#include "frame/TapTargetsLevel.h"
#include "frame/Vorn_GameController.h"
#include "platform/core/Scene.h"
#include "scenes/FrameParts.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MotionPresets.h"
#include "scenes/PlayerSelectionScene.h"
#include "scenes/SceneParts.h"

namespace pz {

using namespace parts;
using namespace frame_parts;

// `index` counts from 0, so index 0 is the object named Level_1. The plan depends on nothing but
// the index.
LevelPlan PlanLevel(int index) {
    LevelPlan plan;
    // Index 0 gives 2 waves of 3, index 9 gives 3 waves of 5. Toppings per wave stop growing at 6,
    // from index 12 on, while waves go on rising by one every five levels.
    plan.waves = 2 + index / 5;
    plan.targetsPerWave = std::min(6, 3 + index / 4);
    Gameplay_Level_Props& p = plan.props;
    // Odd indexes run against the clock, so Level_2 and Level_4 are timed and Level_1 is not.
    const bool timed = (index + 1) % 2 == 0;
    p.winReward = 50 + 10 * index;
    p.loseReward = 5;
    p.isKillingIncluded = true;
    // The goal is the full number of toppings in the waves, so both counts must be set before it.
    // The clock below is worked out from it as well.
    p.targetsToKill = plan.waves * plan.targetsPerWave;
    p.perKillReward = 2;
    p.isObjecttiveIncluded = true;
    p.totalObjectives = plan.waves;
    p.perObjectiveReward = 10;
    // Index 1 has 2 waves of 3 toppings and so gets 6 * 2 + 10 = 22 seconds. Untimed levels get 0
    // for both the clock and its reward.
    p.isTimeBased = timed;
    // About two seconds a topping and a little to spare.
    p.timeInSeconds = timed ? p.targetsToKill * 2 + 10 : 0;
    p.timeReward = timed ? 100 : 0;
    p.failOnTimeUp = timed;
    if (index == 0) {
        p.showInstruction = true;
        p.levelInstruction = "Toppings are popping up! Tap every one to catch it.";
    } else if (index == 1) {
        p.showInstruction = true;
        p.levelInstruction = "Beat the clock! Catch every topping before the time runs out.";
    }
    return plan;
}

SpecialPlan PlanSpecialLevel(int index) {
    SpecialPlan plan;
    // Fills just the LevelPlan part. The index passed on is even, so the base plan comes untimed
    // and without an instruction, and both are set afresh below. Special 0 starts from index 4
    // with 2 waves of 4, special 1 from index 6 with 3 waves of 4.
    static_cast<LevelPlan&>(plan) = PlanLevel(4 + 2 * index);
    Gameplay_Level_Props& p = plan.props;
    // Twists in turn: golden toppings, a rush, then both.
    const int twist = index % 3;
    // Replaces the base reward: 150, 200, 250 and so on. The rewards per topping and per wave are
    // not touched and carry over from the base plan.
    p.winReward = 150 + 50 * index;
    p.loseReward = 10;
    p.showInstruction = true;
    if (twist != 1) plan.goldenEvery = 3;
    // Twist 0 has gold alone, 1 the rush alone, 2 both. Index 1 has 12 toppings and gets 12 * 3 /
    // 2 + 6 = 24 seconds; index 2 has 15, and 45 / 2 is 22 in whole numbers, which makes 28.
    const bool rush = twist != 0;
    p.isTimeBased = rush;
    p.failOnTimeUp = rush;
    // A short clock: about a second and a half a topping.
    p.timeInSeconds = rush ? p.targetsToKill * 3 / 2 + 6 : 0;
    p.timeReward = rush ? 200 : 0;
    if (rush) plan.waveGap = 0.2f;
    p.levelInstruction = twist == 0   ? "Golden stars are worth five toppings! Catch them all."
                         : twist == 1 ? "A rush! The waves come fast and the clock is short."
                                      : "Golden stars and a short clock: be quick!";
    return plan;
}

namespace {

const char* kToppings[] = {"art/catch_tomato", "art/catch_olive", "art/catch_mushroom", "art/catch_pepper"};

// Spots in the sky right of the chef, clear of the top bar and the pizza.
std::vector<Vector3> Spots() {
    // Three rows of four make 12 spots, twice the 6 toppings a planned wave can have at most. The
    // positions count from the screen's middle, so the leftmost column at -250 is 390 from the
    // left edge, clear of the chef at 170.
    std::vector<Vector3> spots;
    for (float y : {170.0f, 30.0f, -110.0f})
        for (float x : {-250.0f, -10.0f, 230.0f, 470.0f}) spots.push_back({x, y, 0});
    return spots;
}

// Returns the text and not the pill, since the text is what changes during play. Its box is 30
// narrower than the pill.
Text* HudPill(const std::string& name, GameObject* parent, Vector3 at, const std::string& word, Vector2 size = {260, 84}) {
    Image* pill = MakeImage(name, parent, "art/hud_pill", size, at);
    return MakeText("Value", &pill->gameObject(), word, 38, {size.x - 30, 60}, {0, 0}, kDarkText, true);
}

// The buttons along the bottom of an end panel: home, retry and maybe next.
// `fromBottom`: the buttons' middle above the panel's lower edge (the
// captions stay above the banner ad).
void EndButtons(GameObject* panel, Vector2 panelSize, Ref<Vorn_GameController> gc, Ref<AudioSource> taps,
                bool withNext, float fromBottom = 136) {
    // A panel 600 high puts the buttons' middle at 464, one 460 high at 324.
    float y = panelSize.y - fromBottom;
    float xs[3] = {panelSize.x / 2 - 170, panelSize.x / 2, panelSize.x / 2 + 170};
    // Two buttons close up around the middle: on a panel 820 wide they stand at 310 and 510, where
    // three stand at 240, 410 and 580. The third entry is then not read.
    if (!withNext) xs[0] = panelSize.x / 2 - 100, xs[1] = panelSize.x / 2 + 100;
    MakeIconButton("HomeButton", panel, "art/icon_home", PictureOffset(panelSize, xs[0], y), taps,
                   [gc] { if (gc) gc->MainMenu(); }, "Home");
    MakeIconButton("RetryButton", panel, "art/icon_retry", PictureOffset(panelSize, xs[1], y), taps,
                   [gc] { if (gc) gc->RetryLevel(); }, "Again");
    if (withNext) {
        Button* next = MakeIconButton("NextButton", panel, "art/icon_next", PictureOffset(panelSize, xs[2], y),
                                      taps, [gc] { if (gc) gc->NextLevel(); }, "Next");
        motion::AddPulse(&next->gameObject());
    }
}

// The end panels show while the game clock stands, so their picture pops in on real time.
void PopInOnRealTime(GameObject* panel, GameObject* picture) {
    if (UIAnimationsManager* pop = motion::AddPopIn(panel, {picture})) pop->ignoreTime = true;
}

// A coin and the amount, in a row.
Text* CoinRow(GameObject* panel, Vector2 panelSize, float y) {
    // The coin stands 70 left of the panel's middle and the amount 40 right of it. The returned
    // label starts at 0 for its owner to overwrite.
    MakeImage("Coin", panel, "art/coin", {64, 64}, PictureOffset(panelSize, panelSize.x / 2 - 70, y));
    Text* t = MakeText("Coins", panel, "0", 48, {200, 64}, PictureOffset(panelSize, panelSize.x / 2 + 40, y),
                       kDarkText, true);
    return t;
}

}  // namespace

void BuildGamePlayScene() {
    MainCamera();
    MakeMusic();
    MakeSceneBackground("art/level_background");
    Ref<AudioSource> taps = MakeSoundEffects("Sfx", kClickSound);

    auto* gc = GameObject::Create("GameController")->AddComponent<Vorn_GameController>();
    // What the button callbacks capture; they test it and do nothing when it is empty.
    Ref<Vorn_GameController> g(gc);
    gc->PreviousScene = Scenes::MyMainMenu;
    gc->NextScene = Scenes::MyGamePlay;
    gc->GameWinDelay = 1;
    gc->GameLooseDelay = 1;
    gc->soundProps.defaultBtnSFX = taps;
    gc->soundProps.winSFX = MakeSoundEffects("WinSfx", "sounds/ding");
    gc->soundProps.loseSFX = MakeSoundEffects("LoseSfx", "sounds/whoosh");
    gc->soundProps.gameCompleteSFX = MakeSoundEffects("CompleteSfx", "sounds/coin");
    gc->soundProps.countDownSFX = MakeSoundEffects("TickSfx", "sounds/click");

    // The chefs, hidden until the controller shows the chosen one at its spot.
    for (size_t i = 0; i < std::size(kChefCoats); ++i) {
        GameObject* chef = MakeChef("Chef" + std::to_string(i + 1), kChefCoats[i], ScreenPoint(170, 470), 0.9f);
        chef->SetActive(false);
        Gameplay_PlayerProps p;
        p.player = chef;
        // A chef wears its own coat at first but carries the full list of coats.
        p.playerTextures.assign(std::begin(kChefCoats), std::end(kChefCoats));
        gc->playerProps.push_back(p);
    }
    GameObject* spawn = GameObject::Create("SpawnPoint");
    // The same point the chefs are built at, shared by all levels as their spawn point. Move both
    // together.
    spawn->localPosition = ScreenPoint(170, 470);

    // The levels' own play, each hidden until it is the one played.
    GameObject* levelCanvas = MakeCanvas(0);
    levelCanvas->name = "LevelCanvas";
    GameObject* hud = MakeCanvas(1);
    hud->name = "Hud";
    // One label serves all the levels, which relies on just one of them being active at a time.
    Text* waveLabel = HudPill("Wave", hud, ScreenPoint(170, 170), "", {280, 76});
    waveLabel->fontSize = 32;
    // One level's own play, hidden until it is the one played; `twist` sets a special level's own.
    auto addLevel = [&](const std::string& name, LevelPlan plan, const std::function<void(TapTargetsLevel&)>& twist) {
        GameObject* level = GameObject::Create(name, levelCanvas);
        auto* play = level->AddComponent<TapTargetsLevel>();
        play->waves = plan.waves;
        play->targetsPerWave = plan.targetsPerWave;
        play->targetSprites.assign(std::begin(kToppings), std::end(kToppings));
        // Comes after the common counts and sprites, so it can override those. The spots, sound
        // and label are set after it and would replace anything a twist put there.
        if (twist) twist(*play);
        play->spots = Spots();
        play->tapSound = taps;
        play->waveLabel = waveLabel;
        level->SetActive(false);
        // `plan` is the lambda's own copy, so completing it leaves the caller's plan alone. The
        // level and spawn point must be in before the push, which stores a copy of the props.
        plan.props.gameLevel = level;
        plan.props.spawnPoint = spawn;
        gc->gameplay_Level_Props.push_back(plan.props);
    };
    for (int i = 0; i < kGamePlayLevels; ++i) addLevel("Level_" + std::to_string(i + 1), PlanLevel(i), nullptr);
    // Ordinary levels take the places 0 to kGamePlayLevels - 1, so this is the place of the first
    // special one. It holds only while all ordinary levels are added before the special ones.
    gc->firstSpecialLevel = kGamePlayLevels;
    for (int i = 0; i < kSpecialLevels; ++i) {
        SpecialPlan plan = PlanSpecialLevel(i);
        // addLevel takes the plain LevelPlan part, so the golden toppings and the wave gap travel
        // in this callback. Capturing `plan` by reference works because addLevel calls it at once
        // and does not keep it.
        addLevel("Special_" + std::to_string(i + 1), plan, [&plan](TapTargetsLevel& play) {
            play.goldenEvery = plan.goldenEvery;
            play.goldenSprite = Sprite("art/catch_golden");
            play.waveGap = plan.waveGap;
        });
    }

    // The top bar.
    Gameplay_UI& ui = gc->gameplay_UI;
    Image* levelPill = MakeImage("LevelPill", hud, "art/hud_pill", {280, 84}, ScreenPoint(170, 80));
    MakeText("Word", &levelPill->gameObject(), "Level", 36, {140, 60}, {-50, 0, 0}, kDarkText, true);
    ui.gameLevel = MakeText("Number", &levelPill->gameObject(), "1", 40, {90, 60}, {80, 0, 0}, "#e4473b", true);
    ui.levelTime = HudPill("Timer", hud, ScreenPoint(640, 80), "00 : 00");
    ui.totalCoins = MakeCoinCounter(hud, ScreenPoint(1000, 80));
    ui.pauseBtn = &MakeIconButton("PauseButton", hud, "art/icon_pause", ScreenPoint(1190, 90), nullptr,
                                  [g] { if (g) g->PauseGame(); }, "", 110)->gameObject();

    GameObject* panels = MakeCanvas(2);
    panels->name = "Panels";

    // Reused for each dialog: every MakeDialog call below points it at the new panel, so a
    // dialog's contents must be finished before the next one is made.
    GameObject* box = nullptr;
    constexpr Vector2 kInstr{800, 460};
    ui.instructionPanel = MakeDialog("InstructionPanel", panels, kInstr, "Get ready!", &box);
    ui.startInstruction = MakeText("Words", box, "", 38, {680, 180}, PictureOffset(kInstr, 400, 220), kDarkText, true);
    Button* go = MakeWideButton("GoButton", box, "art/button_green", "Go!", PictureOffset(kInstr, 400, 370), taps,
                                [g] { if (g) g->StartPlaying(); });
    motion::AddPulse(&go->gameObject());
    ui.instructionPanel->SetActive(false);

    constexpr Vector2 kPause{720, 460};
    ui.pausePanel = MakeDialog("PausePanel", panels, kPause, "Paused", &box);
    Button* resume = MakeWideButton("ResumeButton", box, "art/button_green", "Go on", PictureOffset(kPause, 360, 200),
                                    taps, [g] { if (g) g->ResumeGame(); });
    motion::AddPulse(&resume->gameObject());
    // On this 460 high panel the buttons start at 324 - 60 = 264, and the resume button ends at
    // 200 + 55 = 255. That leaves 9, so neither can grow much.
    EndButtons(box, kPause, g, taps, false);
    ui.pausePanel->SetActive(false);

    constexpr Vector2 kEnd{820, 600};
    GameObject* complete = MakeDialog("LevelCompletePanel", panels, kEnd, "Well done!", &box);
    // Stars, coins, the offer and the buttons stacked so the offer's button
    // (a whole button high) stays clear of the end buttons when it shows.
    Image* stars = MakeImage("Stars", box, "art/stars_win", {308, 120}, PictureOffset(kEnd, 410, 176));
    PopInOnRealTime(box, &stars->gameObject());
    ui.levelCompleteCoins = CoinRow(box, kEnd, 270);
    // The coin-doubling offer; the offer wall hides it at its first frame.
    GameObject* offer = &MakeImage("DoubleOffer", box, "art/hud_pill", {420, 100}, PictureOffset(kEnd, 410, 354))
                             ->gameObject();
    // Has no click action of its own, as the button goes to the offer wall further down. It ends
    // at 354 + 48 = 402 and the end buttons start at 464 - 60 = 404, so 2 is all the room between
    // them.
    Button* video = MakeButton("VideoButton", offer, "art/button_yellow", {380, 96}, {0, 0},
                               {"Double coins", 32, {340, 50}, {0, 2, 0}, "#ffffff", true}, taps, nullptr);
    EndButtons(box, kEnd, g, taps, true);
    complete->SetActive(false);
    ui.levelCompletePanel = complete;

    GameObject* gameComplete = MakeDialog("GameCompletePanel", panels, kEnd, "You caught them all!", &box);
    Image* trophy = MakeImage("Trophy", box, "art/trophy", {180, 180}, PictureOffset(kEnd, 410, 230));
    PopInOnRealTime(box, &trophy->gameObject());
    ui.gameCompleteCoins = CoinRow(box, kEnd, 375);
    // No next button here, nor on the pause and fail panels; just the level-complete panel asks
    // for one.
    EndButtons(box, kEnd, g, taps, false);
    gameComplete->SetActive(false);
    ui.gameCompletePanel = gameComplete;

    GameObject* fail = MakeDialog("LevelFailPanel", panels, kEnd, "Time is up!", &box);
    Image* sad = MakeImage("SadTomato", box, "art/sad_tomato", {190, 190}, PictureOffset(kEnd, 410, 235));
    PopInOnRealTime(box, &sad->gameObject());
    MakeText("Words", box, "So close! Try it again?", 38, {700, 60}, PictureOffset(kEnd, 410, 375), kDarkText, true);
    EndButtons(box, kEnd, g, taps, false);
    fail->SetActive(false);
    ui.levelFailPanel = fail;

    // Made with the percent text, which is the default, so all three parts exist and go to the
    // controller.
    LoadingScreen loading = MakeLoadingScreen(panels);
    ui.loadingPanel = loading.panel;
    ui.loadingBarFill = loading.bar;
    ui.loadProgressText = loading.percent;

    // Comes last because it needs the offer panel and its button from the level-complete panel.
    auto* wall = GameObject::Create("OfferWall")->AddComponent<Vorn_OfferWall>();
    Rewarded_Videos_Properties doubleCoins;
    doubleCoins.rewardType = Rewarded_Videos_Properties::RewardType::coinsBoost;
    doubleCoins.rewardPanel = offer;
    doubleCoins.AdVideoBtn = video;
    // Stores a copy, so the fields have to be filled in before this line.
    wall->videosProperties.push_back(doubleCoins);
    // The way back from the offer wall to the game: the coinsBoost reward doubles the coins
    // through the controller, if it is still there.
    wall->coinsBoost = [g] { if (g) g->DoubleYourReward(); };
}

}  // namespace pz
