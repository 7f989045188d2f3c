#pragma once
#include <string>

namespace pz::Files {

bool Exists(const std::string& path);
// Whole-file text; false with a reason on failure.
bool ReadAllText(const std::string& path, std::string& out, std::string& error);
// Writes a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so a crash mid-write never leaves a torn file. The file is owner-only.
bool WriteAllTextAtomic(const std::string& path, const std::string& text, std::string& error);
bool Delete(const std::string& path);
// Creates the folder (and its parents) owner-only when missing.
bool EnsurePrivateFolder(const std::string& path, std::string& error);
std::string Join(const std::string& folder, const std::string& name);
// $XDG_DATA_HOME/pizza-chef, else ~/.local/share/pizza-chef.
std::string DefaultDataFolder();

}  // namespace pz::Files
