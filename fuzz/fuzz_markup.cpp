// Label text with colour markup: any bytes must split into runs that, put
// back together without their tags, never invent text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backends/draw/Markup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t total = 0;
    for (const auto& run : pz::ParseColorMarkup(text)) total += run.text.size();
    if (total > text.size()) __builtin_trap();
    return 0;
}
