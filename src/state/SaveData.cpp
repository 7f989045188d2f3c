#include "state/SaveData.h"

#include "platform/ProcessState.h"

namespace pz {

namespace {
SaveData& Storage() {
    static SaveData instance;
    static const bool joined = (ProcessState::Join([] { instance = SaveData(); }), true);
    (void)joined;
    return instance;
}
}  // namespace

SaveData& SaveData::Instance() { return Storage(); }

SaveData::SaveData() = default;

void SaveData::ResetForTests() { Storage() = SaveData(); }

}  // namespace pz
