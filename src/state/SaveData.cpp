/*
 * Holds the process-wide record and turns its stored numbers into usable indexes and counts
 * without changing them.
 */
#include "state/SaveData.h"

#include <algorithm>

#include "platform/core/ProcessState.h"

namespace pz {

SaveData& SaveData::Instance() {
    static ProcessState::Value<SaveData> instance;
    return *instance;
}

SaveData::SaveData() = default;

int SaveData::SelectedAvatarIndex(int avatarCount) const {
    if (avatarCount <= 0) return -1;
    return SelectedAvatar >= 0 && SelectedAvatar < avatarCount ? SelectedAvatar : 0;
}

int SaveData::UnlockedLevelCount(int levelCount) const {
    if (levelCount <= 0) return 0;
    return std::clamp(LevelsUnlocked, 1, levelCount);
}

// The inner max keeps the bounds in order, which std::clamp requires: an eventCount of -2 gives
// the range 0..0.
int SaveData::UnlockedEventCount(int eventCount) const { return std::clamp(EventsUnlocked, 0, std::max(eventCount, 0)); }


}  // namespace pz
