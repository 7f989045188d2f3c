#include "state/SaveData.h"

namespace pz {

namespace {
SaveData& Storage() {
    static SaveData instance;
    return instance;
}
}  // namespace

SaveData& SaveData::Instance() { return Storage(); }

SaveData::SaveData() = default;

void SaveData::ResetForTests() { Storage() = SaveData(); }

}  // namespace pz
