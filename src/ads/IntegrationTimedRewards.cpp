#include "ads/IntegrationTimedRewards.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/services/TimedRewards.h"
#include "state/SaveData.h"
#include "state/SettingsKeys.h"
#include "state/Vorn_SaveLoad.h"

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
    if (prize->unitName == kCoins) {
        // Coins the child sees on the counter at once, and keeps.
        Vorn_SaveLoad::LoadProgressOnce();
        SaveData::Instance().Coins += std::max(0, prize->amount);
        Vorn_SaveLoad::SaveProgress();
        return;
    }
    PlayerPrefs::SetInt(settings_keys::kReward, PlayerPrefs::GetInt(settings_keys::kReward, 0) + prize->amount);
    PlayerPrefs::Save();
}

}  // namespace pz
