/*
 * Compares the saved balance with the last one seen each frame and rewrites the text only on a
 * difference.
 */
#include "frame/CoinBalanceLabel.h"

#include "state/CoinText.h"
#include "state/SaveData.h"

namespace pz {

void CoinBalanceLabel::Start() { shown_ = SaveData::Instance().Coins; }

void CoinBalanceLabel::Update() {
    int coins = SaveData::Instance().Coins;
    if (coins == shown_) return;
    shown_ = coins;
    if (Text* t = label.get()) t->text = CoinText(coins);
}

}  // namespace pz
