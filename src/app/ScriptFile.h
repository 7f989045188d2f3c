#pragma once
#include <cstddef>
#include <string>

namespace pz {

// The largest script read: far beyond any hand-written one, small enough that
// a wrong path (a device, a log file) is refused before it fills the memory.
inline constexpr std::size_t kMostScriptBytes = 1 << 20;

// Reads a script's text. Only a regular file of at most kMostScriptBytes is
// read; a folder, a FIFO, a device or a larger file is refused with the reason.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);

}  // namespace pz
