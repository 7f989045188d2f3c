/*
 * Pays addCoins into both the saved balance and the displayed total, from a coroutine that Update
 * starts when addNow is set. The amount is split into equal whole steps plus a remainder, and
 * progress is saved once, after the last of it.
 */
#include "frame/CoinsAdder.h"

#include <string>

#include "platform/core/Log.h"
#include "state/CoinText.h"
#include "state/GameManager.h"
#include "state/SaveData.h"
#include "state/Vorn_SaveLoad.h"
#include "state/Coins.h"

namespace pz {

void CoinsAdder::Start() {
    Vorn_SaveLoad::LoadProgressOnce();
    if (Text* label = coins.get()) label->text = CoinText(SaveData::Instance().Coins);
    else Debug::LogWarning("CoinsAdder on '" + gameObject().name + "' has no coins label; the balance is not shown");
}

void CoinsAdder::Update() {
    if (addNow) {
        totalCoins = SaveData::Instance().Coins;
        addNow = false;
        StartCoroutine(Counting());
        if (coinsAnim) coinsAnim->SetActive(true);
    }
    if (resetNow) {
        resetNow = false;
        totalCoins = 0;
        addCoins = 0;
    }
}

void CoinsAdder::ShowTotal() {
    if (Text* label = coins.get()) label->text = CoinText(totalCoins);
}

Routine CoinsAdder::Counting() {
    // Copied before the first wait, so a reset or a new amount set during the count does not
    // change this one.
    const int32_t amount = addCoins;
    const int32_t iterations = doItrations;
    // No steps asked for means steps of 1, as for an amount below the step
    // count; the split is never divided by zero.
    int32_t step = iterations > 0 ? amount / iterations : 0;
    // For 57 coins in 10 steps, step is 5 and rest is 7, added after the loop.
    int32_t rest = amount - step * iterations;
    int32_t steps = iterations;
    if (step == 0) {
        step = 1;
        rest = 0;
        // For 4 coins in 10 steps, step becomes 1 and four rounds run.
        steps = amount;
    }
    if (coinSound) coinSound->Play();
    SaveData& save = SaveData::Instance();
    for (int32_t i = 0; i < steps; ++i) {
        Coins::Earn(totalCoins, step);
        Coins::Earn(save.Coins, step);
        ShowTotal();
        co_await Wait::RealSeconds(kStepSeconds);
    }
    Coins::Earn(totalCoins, rest);
    Coins::Earn(save.Coins, rest);
    ShowTotal();
    if (coinSound) coinSound->Stop();
    Vorn_SaveLoad::SaveProgress();
    if (coinsAnim) coinsAnim->SetActive(false);
}

}  // namespace pz
