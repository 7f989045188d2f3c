/*
 * Builds the scene in which the sauce is cooked and then spread on the dough. It creates the
 * pictures, animation players, buttons and sounds and stores them in the fields of one Cooking
 * component, which the buttons call to move the work along. Two screens share the canvas: the
 * stove with its pan, and a layering screen that starts hidden and covers it. Order of creation
 * matters, since later pictures lie over earlier ones, and the tutorial, home way and hint hand
 * need objects made before them.
 */
#include "scenes/CookingScene.h"

#include <cmath>

#include "pizza/Cooking.h"
#include "pizza/PizzaTags.h"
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

// Shared by the still layers in the pan and the players that animate the pouring and stirring, so
// moving the pan's inside means changing this one point, along with the pan picture and its drop
// zone.
const Vector3 kPanMiddle = ScreenPoint(640, 308);  // the pan's inside
const Vector3 kBoard = ScreenPoint(640, 400);

// The spoon goes round the pan while the sauce swirls.
void AddStir(Animator* player, GameObject*& swirl) {
    GameObject* go = &player->gameObject();
    swirl = &Picture("Swirl", go, "art/pan_swirl", {240, 60}, {0, 0})->gameObject();
    Picture("Spoon", go, "art/spoon", {70, 230}, {0, 70});
    AnimationClip clip{"MixingLayers", 8, false, {}};
    Keys pos, rot;
    // 33 keys a quarter of a second apart fill the clip's 8 seconds exactly. Each step is a
    // quarter turn, so the spoon passes (90, 80), (0, 94), (-90, 80) and (0, 66) and is back at
    // the start after one second. The tilt swings between 194 and 166 degrees along with it. Key
    // 32 repeats the pose of key 0, so the clip ends where it began.
    for (int i = 0; i <= 32; ++i) {
        float a = float(i) * 6.2832f / 4;  // a turn every second
        pos.push_back(K(i * 0.25f, {90 * std::cos(a), 80 + 14 * std::sin(a), 0}));
        rot.push_back(K(i * 0.25f, {0, 0, 180 + 14 * std::cos(a)}));
    }
    // Tracks find their object by name, so "Spoon" here must match the picture created above.
    clip.tracks.push_back(Track("Spoon", P::Position, pos));
    clip.tracks.push_back(Track("Spoon", P::Rotation, rot));
    player->AddClip(clip);
}

}  // namespace

void BuildCookingScene() {
    MainCamera();
    MakeMusic();
    Ref<AudioSource> sfx = MakeSoundEffects();
    Ref<AudioSource> pickUp = MakeStepSound("PickUp", nullptr, "sounds/whoosh", 0.4f);

    GameObject* station = GameObject::Create("Station");
    auto* cooking = station->AddComponent<Cooking>();
    // These are references into the component, not copies: every assignment through a and e below
    // wires up Cooking itself.
    SpriteAnim& a = cooking->spriteAnimations;
    SpritesElements& e = cooking->spriteElements;
    const PizzaKindArt& kind = PizzaKinds::Chosen("Cooking scene");

    GameObject* canvas = MakeCanvas();
    MakeImage("Background", canvas, "art/kitchen_station_background", Screen::size, {0, 0});

    // --- the stove with its pan
    GameObject* panel = GameObject::Create("CookingPanel", canvas);
    e.cookingPanel = panel;
    // High enough on the counter that the knob, and the hand that points at
    // it, stay clear of the banner ad along the bottom.
    MakeImage("Stove", panel, "art/stove", {560, 300}, ScreenPoint(640, 471));
    e.stoveFire = &Picture("Fire", panel, "art/stove_fire", {280, 90}, ScreenPoint(640, 366), false)->gameObject();
    Image* pan = MakeImage("Pan", panel, "art/pan", {460, 170}, ScreenPoint(700, 329));
    Target(&pan->gameObject(), pizza_tags::kPan, {320, 130});
    // The pan picture is centred at x 700 but its inside at 640, so the drop zone shifts 60 to the
    // left. At 320 wide it then covers x 480 to 800 and leaves out the right end of the picture,
    // which reaches 930. Target has to run first, because the collider is used here without a
    // test.
    pan->gameObject().GetComponent<BoxCollider2D>()->offset = {-60, 0};
    auto layer = [&](const char* name, const char* sprite, float lift) {
        return &Picture(name, panel, sprite, {260, 66}, kPanMiddle + Vector3{0, lift}, false)->gameObject();
    };
    // The lift grows from 0 to 5 in the order the ingredients go in, so each layer sits slightly
    // higher than the one before.
    e.oilLayer = layer("OilLayer", "art/pan_layer_oil", 0);
    e.onionLayer = layer("OnionLayer", "art/pan_layer_onion", 2);
    e.tomatLayer = layer("TomatoLayer", "art/pan_layer_tomato", 3);
    e.chilliLayer = layer("ChilliLayer", "art/pan_layer_chilli", 4);
    e.SodaLayer = layer("SodaLayer", "art/pan_layer_soda", 5);
    e.mixtureLayers = {layer("Mixture1", "art/pan_mixture_1", 0), layer("Mixture2", "art/pan_mixture_2", 0),
                       layer("Mixture3", "art/pan_mixture_3", 0)};
    e.mixedLayer = layer("MixedSauce", "art/pan_sauce_mixed", 0);

    a.stoveOn = MakePlayer("Lighting", panel, ScreenPoint(640, 366));
    {
        Picture("Flame", &a.stoveOn->gameObject(), "art/stove_fire", {280, 90}, {0, 0});
        AnimationClip clip{"stoveOn", 0.2f, false, {}};
        // The flame grows from 0.3 of its width and 0.1 of its height to full size in 0.2 s. It
        // has the same art, size and place as the Fire picture above, so its last frame matches
        // that picture and the change from one to the other shows no jump.
        clip.tracks.push_back(Track("Flame", P::Scale, {K(0, {0.3f, 0.1f, 1}), K(0.2f, {1, 1, 1})}));
        a.stoveOn->AddClip(clip);
    }
    // Each pour uses the same art and size for the container as the draggable made further down,
    // and the same for the layer as the still picture above: the oil bottle is 160 by 160 in both
    // places, the layer 260 by 66. Change them together, or the picture will jump when one takes
    // over from the other.
    a.pourOil = MakePlayer("PourOil", panel, kPanMiddle);
    AddPour(a.pourOil.get(), {"pourOil", 3, -1, "art/oil_bottle", {160, 160}, 125, "art/oil_stream", {22, 150},
                              "art/pan_layer_oil", {260, 66}});
    a.pourOnion = MakePlayer("PourOnion", panel, kPanMiddle);
    AddPour(a.pourOnion.get(), {"pourOnion", 0.5f, 1, "art/onion_bowl", {170, 120}, 115, "art/onion_drop", {50, 150}, "art/pan_layer_onion",
                                {260, 66}});
    a.pourTomato = MakePlayer("PourTomato", panel, kPanMiddle);
    AddPour(a.pourTomato.get(), {"pourTomatos", 0.5f, -1, "art/tomato_bowl", {170, 120}, 115, "art/tomato_drop", {50, 150},
                                 "art/pan_layer_tomato", {260, 66}});
    a.pourChilli = MakePlayer("PourChilli", panel, kPanMiddle);
    AddPour(a.pourChilli.get(), {"pourChilli", 0.5f, 1, "art/chilli_bowl", {170, 120}, 115, "art/chilli_drop", {50, 150},
                                 "art/pan_layer_chilli", {260, 66}});
    a.pourSoda = MakePlayer("PourSoda", panel, kPanMiddle);
    AddPour(a.pourSoda.get(), {"pourSoda", 2.5f, -1, "art/soda_bottle", {100, 200}, 125, "art/soda_stream", {44, 150},
                               "art/pan_layer_soda", {260, 66}});
    a.spoon = MakePlayer("Stirring", panel, kPanMiddle);
    // AddStir hands the swirl back through this variable, because Cooking needs it as a separate
    // object from the player.
    GameObject* swirl = nullptr;
    AddStir(a.spoon.get(), swirl);
    e.mixingLayer = swirl;

    // The stove control, then what goes in the pan in turn, either side of the stove.
    Button* stove = MakeButton("StoveButton", panel, "art/stove_knob_off", {120, 120}, ScreenPoint(440, 514), {}, sfx,
                               [] { if (Cooking* c = Cooking::Instance()) c->stoveButton(); });
    e.stoveButton = &stove->gameObject();
    // Same size and place as the button's own knob, so turning it on does not seem to move it.
    e.rotatedButtion = &Picture("KnobOn", panel, "art/stove_knob_on", {120, 120}, ScreenPoint(440, 514), false)->gameObject();
    // Two places serve six things: oil, tomato and soda share the left, while onion, chilli and
    // the spoon share the right. Two things from the same side would overlap if they were shown
    // together.
    const Vector3 left = ScreenPoint(200, 480), right = ScreenPoint(1080, 480);
    e.oilBottle = Draggable(Picture("OilBottle", panel, "art/oil_bottle", {160, 160}, left, false), pickUp);
    e.onionBowl = Draggable(Picture("OnionBowl", panel, "art/onion_bowl", {170, 120}, right, false), pickUp);
    e.tomatoBowl = Draggable(Picture("TomatoBowl", panel, "art/tomato_bowl", {170, 120}, left, false), pickUp);
    e.chilliBowl = Draggable(Picture("ChilliBowl", panel, "art/chilli_bowl", {170, 120}, right, false), pickUp);
    e.SodaBottle = Draggable(Picture("SodaBottle", panel, "art/soda_bottle", {100, 200}, left, false), pickUp);
    e.spoon = Draggable(Picture("Spoon", panel, "art/spoon", {70, 230}, right, false), pickUp);
    // The pan stays under the layering screen until the sauce is on; its drop
    // zone goes with this press so the spreading spoon cannot land in it.
    Ref<BoxCollider2D> panZone(pan->gameObject().GetComponent<BoxCollider2D>());
    Button* toLayering = MakeButton("Next", panel, "art/button_arrow", {200, 130}, ScreenPoint(1130, 630), {}, sfx,
                                    [panZone] {
                                        if (panZone) panZone->SetEnabled(false);
                                        if (Cooking* c = Cooking::Instance()) c->LayeringScreen();
                                    }, "sounds/pop");
    // Nothing in this builder shows the arrow again; that is left to Cooking, which receives it as
    // e.next.
    toLayering->gameObject().SetActive(false);
    e.next = &toLayering->gameObject();
    cooking->taskParticles = MakeSparkle(panel, kPanMiddle + Vector3{0, 40});

    // --- the layering screen: the cut dough, the sauce coming on with each stroke
    GameObject* layering = &MakeImage("LayeringScreen", canvas, "art/kitchen_station_background", Screen::size, {0, 0}, true)->gameObject();
    // The full-screen picture also catches the pointer, so the stove, still in place underneath,
    // gets no taps.
    e.layeringSreeen = layering;
    MakeImage("Board", layering, "art/wooden_board", {700, 470}, kBoard);
    Image* cut = MakeImage("CutLayer", layering, kind.cutShape(), {400, 400}, kBoard);
    e.cutLayerImage = cut;
    Image* sauce = MakeImage("SauceLayer", layering, kind.sauce(), {400, 400}, kBoard);
    // Alpha 0 makes the sauce invisible while its object stays active. Its drop target is
    // therefore there for the first stroke, which it would not be if the object were switched off
    // instead.
    sauce->color = {1, 1, 1, 0};
    Target(&sauce->gameObject(), pizza_tags::kSauceLayer, {300, 300});
    e.sauseLayerImage = sauce;
    GameObject* spreader = Draggable(Picture("SpreadSpoon", layering, "art/spoon", {70, 230}, ScreenPoint(1100, 500)), pickUp);
    spreader->tag = pizza_tags::kSpoon;
    Button* toToppings = MakeButton("NextScene", layering, "art/button_arrow", {200, 130}, ScreenPoint(1130, 630), {}, sfx,
                                    [] { if (Cooking* c = Cooking::Instance()) c->loadingScreen(); }, "sounds/pop");
    toToppings->gameObject().SetActive(false);
    e.NextScene = &toToppings->gameObject();
    // The screen is switched off as a whole once its children exist. The arrow was switched off on
    // its own above, so showing the screen does not bring the arrow with it.
    layering->SetActive(false);

    e.cutLayer = PerKind(&PizzaKindArt::cutShape);
    e.sauseLayer = PerKind(&PizzaKindArt::sauce);

    // --- sounds
    e.oilSfx = MakeStepSound("OilSfx", station, kSizzleSound, 2);
    e.sodaSfx = MakeStepSound("SodaSfx", station, kPourSound, 1.5f);
    e.mixingLayersSfx = MakeStepSound("MixingSfx", station, kStirSound, 1);
    cooking->taskSfx = MakeStepSound("TaskSfx", station, kDoneSound, 1);

    // --- hints, then the loading screen over everything
    GameTutorial* tutorial = MakeTutorial(canvas, {"Tap the stove to light it!", "Drag each thing into the pan!",
                                                   "Then rub the sauce on with the spoon!"});
    // A second listener beside the one that lights the stove. Instructions count from 0, so 1 is
    // the line about dragging, and the Ref is tested in case the tutorial has gone by the time of
    // the tap.
    stove->AddListener([t = Ref<GameTutorial>(tutorial)] { if (t) t->ShowInstruction(1); });
    ReportWhenHidden(e.spoon.get(), tutorial, 2);
    // The three texts are 0 to 2, so step 3 lies past the last of them: once the spreading spoon
    // is hidden there is nothing more to explain.
    ReportWhenHidden(spreader, tutorial, 3);
    LoadingScreenParts loading = MakeLoadingScreen(canvas, kind.baked());
    e.LoadingPanel = loading.panel;
    e.FillBar = loading.fill;
    // Uses the same loading screen that Cooking was just given, so leaving for home and going on
    // to the next scene share one panel and bar.
    MakeHomeWay(canvas, sfx, loading, kind.baked(), BackTo(scene_names::kPrepation, cooking));

    HintHand* hint = MakeHintHand();
    // The cues follow the order of play. A pair with a second object is a drag, such as the oil
    // bottle to the pan; an empty second one is a plain tap. The fields of e are read here, so
    // they must all be set before this line, and a new step needs its cue at the right place in
    // the list.
    hint->cues = {{e.stoveButton, {}},       {e.oilBottle, &pan->gameObject()}, {e.onionBowl, &pan->gameObject()},
                  {e.tomatoBowl, &pan->gameObject()}, {e.chilliBowl, &pan->gameObject()},
                  {e.SodaBottle, &pan->gameObject()}, {e.spoon, &pan->gameObject()}, {e.next, {}},
                  {spreader, &sauce->gameObject()}, {e.NextScene, {}}};
    motion::AddPulse(&stove->gameObject());
    motion::AddPulse(&toLayering->gameObject());
    motion::AddPulse(&toToppings->gameObject());
}

}  // namespace pz
