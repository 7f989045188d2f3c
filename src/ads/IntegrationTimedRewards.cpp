/*
 * Listens for claimed timed prizes between enable and disable, and adds each prize's amount to a
 * stored total.
 */
#include "ads/IntegrationTimedRewards.h"

#include "platform/core/Log.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/services/TimedRewards.h"
#include "state/SettingsKeys.h"

namespace pz {

void IntegrationTimedRewards::OnEnable() {
    TimedRewards* rewards = TimedRewards::Instance();
    if (!rewards) {
        Debug::LogWarning("IntegrationTimedRewards on '" + gameObject().name +
                          "': no timed rewards in the scene; claimed prizes are not counted");
        return;
    }
    token_ = rewards->Subscribe([this](int32_t index) { OnClaimPrizeTimedRewards(index); });
}

void IntegrationTimedRewards::OnDisable() {
    if (token_ == 0) return;
    // The rewards object is looked up again, because it may have gone before this component is
    // disabled; then there is nothing left to leave.
    if (TimedRewards* rewards = TimedRewards::Instance()) rewards->Unsubscribe(token_);
    token_ = 0;
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int32_t index) {
    TimedRewards* rewards = TimedRewards::Instance();
    const TimedPrize* prize = rewards ? rewards->GetPrize(index) : nullptr;
    if (!prize) {
        Debug::LogWarning("IntegrationTimedRewards: no prize " + std::to_string(index) + "; nothing counted");
        return;
    }
    Debug::Log(prize->unitName);
    Debug::Log(std::to_string(prize->amount));
    // This sums amounts, not claims: a stored 5 and a prize of 20 give 25. A setting not yet
    // stored counts as 0.
    PlayerPrefs::SetInt(settings_keys::kReward, PlayerPrefs::GetInt(settings_keys::kReward, 0) + prize->amount);
    PlayerPrefs::Save();
}

}  // namespace pz
