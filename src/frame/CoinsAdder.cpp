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
        const bool paid = alreadyPaid;
        totalCoins = SaveData::Instance().Coins - (paid ? addCoins : 0);
        addNow = false;
        alreadyPaid = false;
        StartCoroutine(Counting(paid));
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

Routine CoinsAdder::Counting(bool paid) {
    const int32_t amount = addCoins;
    const int32_t iterations = doItrations;
    // No steps asked for means steps of 1, as for an amount below the step
    // count; the split is never divided by zero.
    int32_t step = iterations > 0 ? amount / iterations : 0;
    int32_t rest = amount - step * iterations;
    int32_t steps = iterations;
    if (step == 0) {
        step = 1;
        rest = 0;
        steps = amount;
    }
    if (coinSound) coinSound->Play();
    ++counting_;
    // The whole amount is the child's as soon as it is handed over: kept at
    // once, so closing the game while the label counts loses nothing. Only
    // the label arrives in steps.
    if (!paid) {
        Coins::Earn(SaveData::Instance().Coins, amount);
        Vorn_SaveLoad::SaveProgress();
    }
    for (int32_t i = 0; i < steps; ++i) {
        Coins::Earn(totalCoins, step);
        ShowTotal();
        co_await Wait::RealSeconds(kStepSeconds);
    }
    Coins::Earn(totalCoins, rest);
    ShowTotal();
    if (coinSound) coinSound->Stop();
    if (coinsAnim) coinsAnim->SetActive(false);
    --counting_;
}

}  // namespace pz
