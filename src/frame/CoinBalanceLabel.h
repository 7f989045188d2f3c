#pragma once
#include "platform/core/Component.h"
#include "platform/scene/UI.h"

namespace pz {

// Keeps a coin label on the balance: whenever SaveData.Coins changes (a
// grant, a purchase, a reward from anywhere), the label shows the new one
// in the menus' coin text. Its owner still writes it at start.
class CoinBalanceLabel : public Component {
public:
    Ref<Text> label;

    void Start() override;
    void Update() override;

private:
    int shown_ = 0;
};

}  // namespace pz
