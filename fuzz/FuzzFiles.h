#pragma once
// For the targets whose reader takes a file: a fresh folder for it, the
// log silenced (the readers log every rejection and a run would drown in
// them), and each input written there whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

namespace fuzzing {

inline std::string QuietFolder(const std::string& name) {
    struct Quiet : pz::ILogSink {
        void Write(const pz::LogEntry&) override {}
    };
    static Quiet quiet;
    pz::Debug::SetSink(&quiet);
    std::string folder = "/tmp/pizza-fuzz-" + name + "-XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    return folder;
}

inline void WriteInput(const std::string& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
}

}  // namespace fuzzing
