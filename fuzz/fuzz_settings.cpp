// The settings store: any file reads without crashing, and every value it
// hands out is one the file really held or the caller's default.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace {
// The loader logs every rejection; a fuzz run would drown in them.
struct Quiet : pz::ILogSink {
    void Write(const pz::LogEntry&) override {}
};
std::string file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/pizza-fuzz-settings-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    file = std::string(folder) + "/settings.json";
    static Quiet quiet;
    pz::Debug::SetSink(&quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    { std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size)); }
    pz::SettingsStore store(file);
    for (const char* key : {"IsFirstTime", "MY_REWARD_KEY", ""}) {
        if (!store.HasKey(key) && store.GetInt(key, -7) != -7) __builtin_trap();
    }
    return 0;
}
