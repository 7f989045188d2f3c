// The settings store: any file reads without crashing, and every value it
// hands out is one the file really held or the caller's default.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "platform/data/PlayerPrefs.h"

namespace {
std::string file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = fuzzing::QuietFolder("settings");
    file = folder + "/settings.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::WriteInput(file, data, size);
    pz::SettingsStore store(file);
    for (const char* key : {"IsFirstTime", "MY_REWARD_KEY", ""}) {
        if (!store.HasKey(key) && store.GetInt(key, -7) != -7) __builtin_trap();
    }
    return 0;
}
