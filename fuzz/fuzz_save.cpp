// The save file loader: whatever the file holds, loading never crashes, a
// file it rejects leaves the record exactly as it was (all or nothing), and
// what it loads is always written back in a form it loads again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/data/Json.h"
#include "state/SaveData.h"
#include "state/SaveDataJson.h"
#include "state/Vorn_SaveLoad.h"

namespace {
// Never freed: the process ends with it, after the engine registry is gone.
pz::Engine* engine = nullptr;
std::string file;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = fuzzing::QuietFolder("save");
    engine = new pz::Engine();
    engine->SetDataFolder(folder);
    file = pz::Vorn_SaveLoad::filePath();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pz::ProcessState::ResetAll();  // a default record, as a fresh process has
    fuzzing::WriteInput(file, data, size);
    const pz::SaveData before = pz::SaveData::Instance();
    pz::Vorn_SaveLoad::LoadProgress();
    const pz::SaveData& after = pz::SaveData::Instance();
    if (pz::SaveDataToText(after) == pz::SaveDataToText(before)) return 0;
    // It changed, so the file must have been a whole valid record.
    pz::Json json = pz::Json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size,
                                    nullptr, false);
    pz::SaveData expected = before;
    std::string reason;
    if (json.is_discarded() || !pz::ReadSaveData(json, expected, reason)) __builtin_trap();
    pz::TrimToFit(expected, pz::Vorn_SaveLoad::kMaxFileBytes);
    if (pz::SaveDataToText(expected) != pz::SaveDataToText(after)) __builtin_trap();
    if (pz::Vorn_SaveLoad::SnapshotText().size() > pz::Vorn_SaveLoad::kMaxFileBytes) __builtin_trap();
    return 0;
}
