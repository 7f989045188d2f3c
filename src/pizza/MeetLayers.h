#pragma once
#include <string>
#include <vector>

#include "frame/CoinsAdder.h"
#include "pizza/PizzaBites.h"
#include "pizza/PizzaHome.h"
#include "pizza/ToppingCopy.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"
#include "state/SceneNames.h"

namespace pz {

// The last station: toppings laid with four buttons, the oven, the served
// pizza eaten bite by bite and the coins it earns. Its panels follow one
// another through scene controls; the station itself keeps no order.
class MeetLayers : public Component {
public:
    static constexpr int kBitesToFinish = 10;
    static constexpr int kCoinsPerLevel = 300;
    static constexpr const char* kHomeScene = scene_names::kMainMenu;

    // The live station of the current scene, or none.
    static MeetLayers* Instance();

    Ref<GameObject> scroller;  // children: cheese, olives, meat, capsicum buttons
    Ref<CoinsAdder> coinsAdder;
    Ref<Text> rewardInfo;
    Ref<Image> cutLayerImage;
    Ref<Image> ovecutLayerImage;
    Ref<Image> sauseLayerImage;
    Ref<Image> ovesauseLayerImage;
    Ref<Image> fillBar;
    Ref<GameObject> next;
    Ref<GameObject> loadServe;
    Ref<GameObject> closeoven;
    Ref<GameObject> openoven;
    Ref<GameObject> Intigator;
    Ref<GameObject> tapToEat;
    Ref<GameObject> toppingPanel;
    Ref<GameObject> ovenPanel;
    Ref<GameObject> servePanel;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> levelCompletePanel;
    Ref<SpriteRenderer> serPizzaSpriteR;
    Ref<SpriteRenderer> serTraySpriteR;
    std::vector<Ref<Image>> cheezImage;
    std::vector<Ref<Image>> oiliveImage;
    std::vector<Ref<Image>> meatImage;
    std::vector<Ref<Image>> capsicumImage;
    std::vector<Sprite> cutLayer;   // one per pizza kind
    std::vector<Sprite> sauseLayer;
    std::vector<Sprite> pizza;
    std::vector<Sprite> pizzaTray;
    Ref<AudioSource> BiteSfx;
    Ref<AudioSource> taskSfx;
    Ref<ParticleSystem> taskParticles;
    // The child's own pizza: the laid toppings copied into the oven and onto
    // the table, and what the tenth bite leaves on the plate.
    Ref<ToppingCopy> ovenToppings;    // optional
    Ref<ToppingCopy> servedToppings;  // optional
    Ref<ToppingCopy> bakingToppings;  // optional: seen through the shut oven's glass
    Ref<GameObject> servedPizza;      // optional: the whole served pizza, gone at the tenth bite
    Ref<GameObject> crumbs;           // optional: shown at the tenth bite
    Ref<PizzaBites> bites;            // optional: the served pizza's bite area

    void Awake() override;
    void Start() override;

    void AddItem(int index);
    void LoadOven();
    void closeOven();
    void LoadServe();
    void TakeBite();
    void Home();
    void Retry();
    // One screen back from the one shown: the table goes back to the open
    // oven, the oven to fresh toppings (the scene again), the toppings to the
    // sauce; once the meal is paid, home.
    PizzaHome::Step BackStep();
    // The oven from its beginning, with the child's toppings; the bites undone.
    void BackToOven();

    // The reward for the level being played: (selectedLevel + 1) × 300.
    static int Reward();
    int bitesTaken() const { return biteCount; }

private:
    Routine loading(std::string sceneName);
    Routine SpriteDisable(float _Delay, Ref<SpriteRenderer> activateObject);
    Routine AddCoins(float delay);

    int cheezindex = 0;
    int oilivesindex = 0;
    int meatindex = 0;
    int capsicumindex = 0;
    int pizzaindex = 0;
    int biteCount = 0;
};

}  // namespace pz
