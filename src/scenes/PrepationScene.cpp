/*
 * Builds the dough station and hands its parts to Prepation, which runs the steps. Two panels
 * share one canvas: the mixing panel with the bowl, and the rolling panel, which lies over it and
 * starts hidden. The steps pair a thing to drag with a tagged drop zone and a player for the
 * animation; arrow buttons lead from mixing to rolling and on to the loading screen. `a` and `e`
 * are references into the component, so assigning to them fills it. The hints are set up after the
 * parts they point to.
 */
#include "scenes/PrepationScene.h"

#include <algorithm>
#include <cmath>

#include "effects/ScalePingPong.h"
#include "pizza/Drag.h"
#include "pizza/PizzaTags.h"
#include "pizza/Prepation.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Physics2D.h"
#include "scenes/MotionPresets.h"
#include "scenes/PizzaSceneParts.h"
#include "scenes/SceneParts.h"
#include "scenes/StationParts.h"

namespace pz {

using namespace parts;
using namespace stations;
using P = AnimationTrack::Property;

namespace {

// Canvas points count y upwards from the middle of the screen, so -110 is screen y 470, 42 px
// above the bowl's centre at 512. The layers and the pouring and stirring players are all placed
// from here, so they move together if it changes.
constexpr Vector3 kBowlMouth{0, -110, 0};  // canvas point of the bowl's opening
constexpr Vector3 kBoard{0, -40, 0};       // middle of the rolling board

// The spoon goes round the bowl while the layers swirl.
void AddStir(Animator* player, GameObject*& swirl) {
    GameObject* go = &player->gameObject();
    swirl = &Picture("LayersMixing", go, "art/bowl_layer_mixing", {260, 64}, {0, 0})->gameObject();
    Picture("Spoon", go, "art/spoon", {70, 230}, {0, 70});
    AnimationClip clip{"layerMixing", 3, false, {}};
    Keys pos, rot;
    for (int i = 0; i <= 12; ++i) {
        // 6.2832 / 4 is a quarter turn for each key, and keys are 0.25 s apart: the 13 keys make
        // three full turns in the clip's 3 s and end where they began.
        float a = float(i) * 6.2832f / 4;  // a turn every second
        // The path is a flat oval, as a round bowl looks from a slant: key 0 is at (80, 78) and
        // key 1 at (0, 94).
        pos.push_back(K(i * 0.25f, {80 * std::cos(a), 78 + 16 * std::sin(a), 0}));
        rot.push_back(K(i * 0.25f, {0, 0, 180 + 14 * std::cos(a)}));
    }
    // A track finds its picture by name, so this has to match the name given to the spoon above.
    clip.tracks.push_back(Track("Spoon", P::Position, pos));
    clip.tracks.push_back(Track("Spoon", P::Rotation, rot));
    player->AddClip(clip);
}

}  // namespace

void BuildPrepationScene() {
    MainCamera();
    MakeMusic();
    Ref<AudioSource> sfx = MakeSoundEffects();
    Ref<AudioSource> pickUp = MakeStepSound("PickUp", nullptr, "sounds/whoosh", 0.4f);

    GameObject* station = GameObject::Create("Station");
    auto* prep = station->AddComponent<Prepation>();
    SpriteAnimations& a = prep->spriteAnimations;
    SpriteElements& e = prep->spriteElements;
    const PizzaKindArt& kind = PizzaKinds::Chosen("Prepation scene");

    GameObject* canvas = MakeCanvas();
    MakeImage("Background", canvas, "art/kitchen_station_background", Screen::size, {0, 0});

    // --- the mixing panel: the bowl, what goes in and the tools
    GameObject* mixing = GameObject::Create("MixingPanel", canvas);
    e.mixingPanel = mixing;
    Image* bowl = MakeImage("Bowl", mixing, "art/bowl", {360, 220}, ScreenPoint(640, 512));  // the hint hand on it stays above the banner
    Target(&bowl->gameObject(), pizza_tags::kBowl, {320, 200});
    e.bowl = &bowl->gameObject();
    // In pouring order the layers shrink from 260 to 200 px wide and rise from 0 to 10 px, so the
    // edges of the earlier ones stay in sight. They start hidden, since the bowl is empty at
    // first.
    e.flourLayer = &Picture("FlourLayer", mixing, "art/bowl_layer_flour", {260, 64}, kBowlMouth, false)->gameObject();
    e.waterLayer = &Picture("WaterLayer", mixing, "art/bowl_layer_water", {250, 60}, kBowlMouth + Vector3{0, 4}, false)->gameObject();
    e.oilLayer = &Picture("OilLayer", mixing, "art/bowl_layer_oil", {220, 52}, kBowlMouth + Vector3{0, 7}, false)->gameObject();
    e.sodaLayer = &Picture("SodaLayer", mixing, "art/bowl_layer_soda", {200, 48}, kBowlMouth + Vector3{0, 10}, false)->gameObject();
    e.layersMixtured = &Picture("MixedDough", mixing, "art/dough_mixed", {260, 70}, kBowlMouth + Vector3{0, 6}, false)->gameObject();

    a.pourFlour = MakePlayer("PourFlour", mixing, kBowlMouth);
    // The -1 or 1 goes with the side the thing is dragged from: flour and oil stand on the left,
    // water and soda on the right.
    AddPour(a.pourFlour.get(), {"pourFlour", 4, -1, "art/flour_bag", {150, 150}, 115, "art/flour_stream", {50, 150}, "art/bowl_layer_flour", {260, 64}});
    a.waterDroping = MakePlayer("PourWater", mixing, kBowlMouth);
    AddPour(a.waterDroping.get(), {"waterDroping", 4, 1, "art/water_jug", {160, 170}, 105, "art/water_stream", {36, 150}, "art/bowl_layer_water", {260, 64}});
    a.oilDroaping = MakePlayer("PourOil", mixing, kBowlMouth);
    AddPour(a.oilDroaping.get(), {"oilDroaping", 4, -1, "art/oil_bottle", {160, 160}, 125, "art/oil_stream", {22, 150}, "art/bowl_layer_oil", {260, 64}});
    a.pourSoda = MakePlayer("PourSoda", mixing, kBowlMouth);
    AddPour(a.pourSoda.get(), {"pourSoda", 2.5f, 1, "art/soda_bottle", {100, 200}, 125, "art/soda_stream", {44, 150}, "art/bowl_layer_soda", {260, 64}});
    a.layerMixing = MakePlayer("Stirring", mixing, kBowlMouth);
    GameObject* swirl = nullptr;
    AddStir(a.layerMixing.get(), swirl);
    e.layersMixing = swirl;

    // The things to drag in, in turn, on the counter either side of the bowl.
    const Vector3 left = ScreenPoint(230, 470), right = ScreenPoint(1050, 470);
    // Flour alone starts visible. The later things wait hidden, as they reuse the same two places
    // left and right of the bowl.
    e.flour = Draggable(Picture("Flour", mixing, "art/flour_bag", {150, 150}, ScreenPoint(230, 490)), pickUp);
    e.waterJug = Draggable(Picture("WaterJug", mixing, "art/water_jug", {160, 170}, right, false), pickUp);
    e.oilBottle = Draggable(Picture("OilBottle", mixing, "art/oil_bottle", {160, 160}, ScreenPoint(230, 480), false), pickUp);
    e.sodaBottle = Draggable(Picture("SodaBottle", mixing, "art/soda_bottle", {100, 200}, right, false), pickUp);
    e.Spoon = Draggable(Picture("Spoon", mixing, "art/spoon", {70, 230}, left, false), pickUp);
    // The bowl stays under the rolling panel; its drop zone goes with this
    // press, or the rolling pin would be used up on the hidden bowl.
    Ref<BoxCollider2D> bowlZone(bowl->gameObject().GetComponent<BoxCollider2D>());
    Button* toRolling = MakeButton("NextButton", mixing, "art/button_arrow", {200, 130}, ScreenPoint(1130, 630), {}, sfx,
                                   [bowlZone] {
                                       if (bowlZone) bowlZone->SetEnabled(false);
                                       if (Prepation* p = Prepation::Instance()) p->RollingScreen();
                                   }, "sounds/pop");
    toRolling->gameObject().SetActive(false);
    e.nextButton = &toRolling->gameObject();
    prep->taskParticles = MakeSparkle(canvas, kBowlMouth + Vector3{0, 40});  // seen over both panels

    // --- the rolling panel: the board, the dough, the pin and the cutter
    GameObject* rolling = &MakeImage("RollingPanel", canvas, "art/kitchen_station_background", Screen::size, {0, 0}, true)->gameObject();
    e.rollingPanel = rolling;
    MakeImage("Board", rolling, "art/wooden_board", {700, 470}, kBoard);
    Image* dough = MakeImage("Dough", rolling, "art/dough_ball", {220, 140}, kBoard);
    Target(&dough->gameObject(), pizza_tags::kDough, {220, 140});
    e.Dough = &dough->gameObject();
    Image* layer = Picture("DoughLayer", rolling, "art/dough_rolled", {440, 300}, kBoard, false);
    // The rolled sheet has a zone and tag of its own, because the pin belongs on the ball and the
    // cutter on the sheet.
    Target(&layer->gameObject(), pizza_tags::kDoughLayer, {400, 260});
    e.DoughLayer = &layer->gameObject();
    Image* cut = Picture("CutLayer", rolling, kind.cutShape(), {300, 300}, kBoard, false);
    e.CutLayerImage = cut;

    a.doughRolling = MakePlayer("Rolling", rolling, kBoard);
    {
        GameObject* go = &a.doughRolling->gameObject();
        Picture("Flat", go, "art/dough_rolled", {440, 300}, {0, 0});
        Picture("Pin", go, "art/rolling_pin", {320, 80}, {0, 0});
        AnimationClip clip{"doughRolling", 3, false, {}};
        // Starts at about the size of the dough ball: 440 x 0.5 = 220 and 300 x 0.47 = 141,
        // against the ball's 220 by 140. Full size comes at 2.6 s, before the pin stops at 3 s.
        clip.tracks.push_back(Track("Flat", P::Scale, {K(0, {0.5f, 0.47f, 1}), K(2.6f, {1, 1, 1})}));
        Keys pin;
        // Even keys are at -90 and odd ones at 90, so the pin makes six strokes of half a second.
        for (int i = 0; i <= 6; ++i) pin.push_back(K(i * 0.5f, {0, i % 2 ? 90.0f : -90.0f, 0}));
        clip.tracks.push_back(Track("Pin", P::Position, pin));
        a.doughRolling->AddClip(clip);
    }
    a.doughCutting = MakePlayer("Cutting", rolling, kBoard);
    {
        GameObject* go = &a.doughCutting->gameObject();
        Picture("Cutter", go, CutterOf(kind), {300, 300}, {0, 0});
        AnimationClip clip{"doughCutting", 0.1f, false, {}};
        // The 300 px cutter comes down from 360 px, presses to 276 and settles at 300, the size of
        // the cut shape under it.
        clip.tracks.push_back(Track("Cutter", P::Scale, {K(0, {1.2f, 1.2f, 1}), K(0.07f, {0.92f, 0.92f, 1}), K(0.1f, {1, 1, 1})}));
        a.doughCutting->AddClip(clip);
    }
    e.Roller = Draggable(Picture("Roller", rolling, "art/rolling_pin", {260, 66}, ScreenPoint(1110, 590)), pickUp);
    Image* dye = Picture("Cutter", rolling, CutterOf(kind), {200, 200}, ScreenPoint(170, 560), false);
    Draggable(dye, pickUp);
    e.dyeImage = dye;
    Button* toCooking = MakeButton("NextScene", rolling, "art/button_arrow", {200, 130}, ScreenPoint(1130, 630), {}, sfx,
                                   [] { if (Prepation* p = Prepation::Instance()) p->loadingScreen(); }, "sounds/pop");
    // Hidden by itself as well as with the panel, or it would show as soon as the panel does.
    toCooking->gameObject().SetActive(false);
    e.NextScene = &toCooking->gameObject();
    rolling->SetActive(false);

    e.dye = Cutters();
    e.doughShape = PerKind(&PizzaKindArt::cutShape);

    // --- sounds
    e.flourSfx = MakeStepSound("FlourSfx", station, kPourSound, 1.5f);
    // The pours share one clip but have a source each. All the step sounds hang from the station,
    // outside both panels, so hiding a panel does not switch them off.
    e.waterSfx = MakeStepSound("WaterSfx", station, kPourSound, 1.5f);
    e.oilSfx = MakeStepSound("OilSfx", station, kPourSound, 1.5f);
    e.sodaSfx = MakeStepSound("SodaSfx", station, kPourSound, 1.5f);
    e.mixingSfx = MakeStepSound("MixingSfx", station, kStirSound, 1);
    e.taskSfx = MakeStepSound("TaskSfx", station, kDoneSound, 1);

    // --- hints, then the loading screen over everything
    // Each message is reported by a step that cannot come before the message
    // shows (3 s after the last report), so none is left standing.
    GameTutorial* tutorial = MakeTutorial(canvas, {"Drag each thing into the bowl!", "Roll the dough, then cut it!"});
    // The spoon is the last thing for the bowl, so message 1 is over when it goes; message 2 hangs
    // on the rolling pin, not on the cutter.
    ReportWhenHidden(e.Spoon.get(), tutorial, 1);
    ReportWhenHidden(e.Roller.get(), tutorial, 2);
    LoadingScreenParts loading = MakeLoadingScreen(canvas, kind.baked());
    e.LoadingPanel = loading.panel;
    e.FillBar = loading.fill;
    MakeHomeWay(canvas, sfx, loading, kind.baked(), BackTo(scene_names::kProductSelection, prep));

    HintHand* hint = MakeHintHand();
    // The cues follow the order of the steps; one with an empty second part is a button to tap,
    // with nowhere to drag to. Every part named here must be set by now.
    hint->cues = {{e.flour, e.bowl},     {e.waterJug, e.bowl}, {e.oilBottle, e.bowl},      {e.sodaBottle, e.bowl},
                  {e.Spoon, e.bowl},     {e.nextButton, {}},   {e.Roller, e.Dough},        {Ref<GameObject>(&dye->gameObject()), e.DoughLayer},
                  {e.NextScene, {}}};
    motion::AddPulse(&toRolling->gameObject());
    motion::AddPulse(&toCooking->gameObject());
}

}  // namespace pz
