// Script files: any bytes parse to commands or to one error naming a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string source(reinterpret_cast<const char*>(data), size);
    std::vector<pz::ScriptCommand> commands;
    std::string error;
    if (!pz::ParseScript(source, commands, error) && error.empty()) __builtin_trap();
    return 0;
}
