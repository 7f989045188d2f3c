/*
 * Collects dragged items until both shelf quotas are met, then takes the bought items one after
 * another through a small state machine run by Update. CollectItem fills purchaseableItems and
 * sets moveToCounter; Update then lifts the current item, carries it to the counter and either
 * shows the buy button or calls Scan. ScanWait sets moveToBag when its wait ends, and arrival in
 * the bag advances itemCount and sets moveToCounter for the next item. While neither flag is set,
 * the item rests at the counter.
 */
#include "pizza/ProductSelectionManager.h"

#include "ads/Vorn_AdsManager.h"
#include "frame/PizzaLoadingScreen.h"
#include "pizza/Item.h"
#include "pizza/PizzaTags.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/scene/Input.h"
#include "platform/scene/Physics2D.h"
#include "state/GameManager.h"
#include "state/SceneNames.h"
#include "state/Vorn_SaveLoad.h"

namespace pz {

namespace {
Ref<ProductSelectionManager> instance;
}

ProductSelectionManager* ProductSelectionManager::Instance() { return LiveInstance(instance); }

void ProductSelectionManager::Awake() {
    if (!RegisterUnlessLive(instance, *this)) {
        // A second shop controller removes itself; the registered one goes on.
        removedItself_ = true;
        Destroy(&gameObject());
    }
}

void ProductSelectionManager::Start() {
    // The flag keeps a duplicate that still gets its Start from loading progress or showing an ad.
    if (removedItself_) return;
    Vorn_SaveLoad::LoadProgressOnce();
    Vorn_AdsManager::ShowInterstitial();
}

void ProductSelectionManager::CollectItem(GameObject* item) {
    if (!item) return;
    if (Item* info = item->GetComponent<Item>()) {
        switch (info->itemType) {
            case ItemType::Grocery: Collect(groceryItems, *item, GrocryCount, kGroceryQuota); break;
            case ItemType::Vegetable: Collect(vegetableItems, *item, VegtableCount, kVegetableQuota); break;
            default: break;
        }
    } else {
        Debug::LogWarning("ProductSelectionManager: '" + item->name + "' reached the basket without an Item; not counted");
    }
    // Both quotas must be met: four groceries with five vegetables still leave the checkout idle.
    if (GrocryCount >= kGroceryQuota && VegtableCount >= kVegetableQuota) moveToCounter = true;
}

void ProductSelectionManager::Collect(const std::vector<Ref<GameObject>>& counterparts, GameObject& item, int& count,
                                      int quota) {
    // There is no break, so counterparts sharing a name are all shown and listed, while count
    // rises by one per dragged item. The list can therefore differ in length from the counts,
    // which is why CurrentItem checks the list itself.
    for (const auto& ref : counterparts)
        if (GameObject* c = ref.get(); c && c->name == item.name) {
            c->SetActive(true);
            purchaseableItems.push_back(ref);
        }
    count++;
    if (AudioSource* s = taskSound.get()) s->Play();
    if (ParticleSystem* p = taskParticles.get()) p->Play();
    // A full quota closes that shelf.
    if (count >= quota)
        for (const auto& ref : counterparts)
            if (GameObject* c = ref.get())
                if (auto* box = c->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
}

void ProductSelectionManager::Update() {
    // A tap anywhere while the items go through hurries them.
    if (checkout_ && Input::GetMouseButtonDown(0)) Hurry();
    if (moveToCounter) {
        GameObject* item = CurrentItem();
        if (!item) return;
        // positionCount is the leg of the trip: 0 rises to upPos, 1 crosses to counsPos. It goes
        // back to 0 on arrival so that the next item rises first too.
        if (positionCount == 0) {
            if (StepTowards(*item, upPos)) positionCount = 1;
        } else if (StepTowards(*item, counsPos)) {
            positionCount = 0;
            moveToCounter = false;
            if (checkout_) Scan();
            else if (GameObject* buy = Buy_Button.get()) buy->SetActive(true);
        }
    } else if (moveToBag) {
        GameObject* item = CurrentItem();
        if (!item) return;
        if (StepTowards(*item, bagPos)) {
            item->SetActive(false);
            moveToCounter = true;
            moveToBag = false;
            itemCount++;
            // Has to come after the flag changes above: FinishCheckout clears the moveToCounter
            // just set, which would otherwise send Update on to an eleventh item.
            if (itemCount == kBoughtItems) FinishCheckout();
        }
    }
}

GameObject* ProductSelectionManager::CurrentItem() {
    // The scene should yield exactly ten bought entries; with fewer, the
    // checkout ends after the last one rather than reading past the list.
    if (itemCount >= int(purchaseableItems.size())) {
        Debug::LogWarning("ProductSelectionManager: only " + std::to_string(purchaseableItems.size()) +
                          " bought items to check out; the checkout ends here");
        FinishCheckout();
        return nullptr;
    }
    GameObject* item = purchaseableItems[size_t(itemCount)].get();
    if (!item) {
        // A bought item that went away is skipped, not waited for.
        Debug::LogWarning("ProductSelectionManager: bought item " + std::to_string(itemCount) + " is gone; skipped");
        itemCount++;
        if (itemCount == kBoughtItems) FinishCheckout();
    }
    return item;
}

void ProductSelectionManager::FinishCheckout() {
    checkout_ = false;
    moveToCounter = false;
    moveToBag = false;
    if (GameObject* next = next_Button.get()) next->SetActive(true);
}

bool ProductSelectionManager::StepTowards(GameObject& item, Vector3 target) {
    Vector3 at = item.position();
    Vector3 d = target - at;
    float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float step = kMoveSpeed * (hurry_ ? kHurry : 1) * Time::deltaTime();
    // Landing on the target when it is within one step prevents overshoot and a division by zero.
    // A frame of 0.02 s moves 0.08 units, or 0.24 when hurried; from 0.15 away the plain step
    // leaves 0.07, which is inside kArrival and counts as arrived.
    item.SetPosition(dist <= step || dist == 0 ? target : at + d * (step / dist));
    Vector3 left = target - item.position();
    return std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z) <= kArrival;
}

void ProductSelectionManager::Buy() {
    if (GameObject* buy = Buy_Button.get()) buy->SetActive(false);
    // The first Buy pays for the whole basket; the rest go through by themselves.
    checkout_ = true;
    Scan();
}

void ProductSelectionManager::Hurry() {
    if (checkout_) hurry_ = true;
}

void ProductSelectionManager::Scan() {
    // A second call during the wait must not start another ScanWait or repeat the beep.
    if (scanning_) return;
    scanning_ = true;
    if (Animator* scanner = scannerAnimator.get()) scanner->Play(pizza_states::kBarCodeMachine);
    if (AudioSource* beep = scanSound.get()) beep->Play();
    StartCoroutine(ScanWait());
}

Routine ProductSelectionManager::ScanWait() {
    // The length is fixed when the wait begins: 1 s, or a third of that if already hurried. A tap
    // during the wait speeds up the moves and scans that follow, not this one.
    co_await Wait::Seconds(hurry_ ? kScanSeconds / kHurry : kScanSeconds);
    scanning_ = false;
    moveToBag = true;
}

void ProductSelectionManager::Next() {
    if (GameObject* panel = LoadingPanel.get()) panel->SetActive(true);
    StartCoroutine(PizzaLoadingScreen(FillBar, scene_names::kPrepation, "ProductSelectionManager"));
}

}  // namespace pz
