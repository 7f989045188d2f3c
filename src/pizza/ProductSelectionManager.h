#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Audio.h"
#include "platform/scene/UI.h"

namespace pz {

// The grocery shop ("ProductSelection"): shelf items dragged into the basket
// are collected here; once four groceries and six vegetables are in, each
// bought item rises, goes to the counter, waits for the buy button, is
// scanned and goes into the bag. One Buy checks out the whole basket: after
// it each item is scanned as it reaches the counter, with the scanner's beep,
// and a tap hurries them along. After the tenth the next button leads on.
// Nothing is charged and the save file is not touched.
class ProductSelectionManager : public Component {
public:
    static constexpr int kGroceryQuota = 4;
    static constexpr int kVegetableQuota = 6;
    static constexpr int kBoughtItems = 10;
    static constexpr float kMoveSpeed = 4;      // scene units per game second
    static constexpr float kArrival = 0.1f;     // scene units
    static constexpr float kScanSeconds = 1;    // game seconds
    static constexpr float kHurry = 3;          // how much faster a hurried checkout goes

    // The live controller of the current scene, or none.
    static ProductSelectionManager* Instance();

    std::vector<Ref<GameObject>> vegetableItems;  // counterparts, matched by name
    std::vector<Ref<GameObject>> groceryItems;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> Buy_Button;   // optional
    Ref<GameObject> next_Button;
    Ref<GameObject> itemParent;   // optional: where a held shelf item goes
    Ref<Animator> scannerAnimator;  // optional
    Ref<GameObject> basket;       // held for the scene; not read
    Vector3 upPos, counsPos, bagPos;
    Ref<Image> FillBar;
    Ref<AudioSource> taskSound;         // optional
    Ref<AudioSource> scanSound;         // optional: the scanner's beep, once per item
    Ref<ParticleSystem> taskParticles;  // optional

    void Awake() override;
    void Start() override;
    void Update() override;

    // Called by drag and drop with the shelf item that touched the basket.
    void CollectItem(GameObject* item);
    void Buy();
    void Next();
    // A tap while the checkout runs: the rest go through faster.
    void Hurry();

    // Read by tests and the benchmark.
    const std::vector<Ref<GameObject>>& bought() const { return purchaseableItems; }
    int groceryCount() const { return GrocryCount; }
    int vegetableCount() const { return VegtableCount; }
    int checkedOut() const { return itemCount; }
    bool movingToCounter() const { return moveToCounter; }
    bool movingToBag() const { return moveToBag; }
    bool checkingOut() const { return checkout_; }
    bool hurried() const { return hurry_; }
    // Something is in the basket (going back would empty it).
    bool started() const { return GrocryCount > 0 || VegtableCount > 0 || checkout_; }
    bool basketFull() const { return GrocryCount >= kGroceryQuota && VegtableCount >= kVegetableQuota; }

private:
    void Collect(const std::vector<Ref<GameObject>>& counterparts, GameObject& item, int& count, int quota);
    // One step of the current item towards `target`; true on arrival.
    bool StepTowards(GameObject& item, Vector3 target);
    GameObject* CurrentItem();
    void FinishCheckout();
    void Scan();
    Routine ScanWait();

    std::vector<Ref<GameObject>> purchaseableItems;
    int32_t VegtableCount = 0;
    int32_t GrocryCount = 0;
    bool moveToCounter = false;
    bool moveToBag = false;
    int32_t itemCount = 0;
    int32_t positionCount = 0;
    bool removedItself_ = false;
    bool checkout_ = false;  // Buy was tapped: every item is scanned as it arrives
    bool scanning_ = false;
    bool hurry_ = false;
};

}  // namespace pz
