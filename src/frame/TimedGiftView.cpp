/*
 * Shows the timed gift's state: Update polls the countdown each frame, while a subscription made
 * in Start reports each claim and puts up the win text until wonUntil_ passes.
 */
#include "frame/TimedGiftView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/TimedRewards.h"

namespace pz {

void TimedGiftView::Start() {
    if (Text* won = wonLabel.get()) won->SetEnabled(false);
    TimedRewards* rewards = TimedRewards::Instance();
    if (!rewards) return;
    // The callback captures this, so the subscription must end before the view does; OnDestroy
    // sees to that.
    token_ = rewards->Subscribe([this](int32_t index) {
        TimedRewards* r = TimedRewards::Instance();
        const TimedPrize* prize = r ? r->GetPrize(index) : nullptr;
        Text* won = wonLabel.get();
        if (!prize || !won) return;
        won->text = std::to_string(prize->amount);
        won->text.insert(won->text.begin(), '+');
        won->text += " " + prize->unitName;
        won->SetEnabled(true);
        // Unscaled time lets the text expire even while the game clock is held.
        wonUntil_ = Time::unscaledTime() + wonSeconds;
    });
}

void TimedGiftView::Update() {
    TimedRewards* rewards = TimedRewards::Instance();
    if (Text* t = label.get()) t->text = !rewards ? "" : rewards->canClaim() ? "Open me!" : rewards->CountdownText();
    if (Text* won = wonLabel.get(); won && won->enabled() && Time::unscaledTime() >= wonUntil_) won->SetEnabled(false);
}

void TimedGiftView::OnDestroy() {
    // A zero token means Start found no rewards service and nothing was subscribed.
    if (TimedRewards* rewards = TimedRewards::Instance(); rewards && token_) rewards->Unsubscribe(token_);
}

}  // namespace pz
