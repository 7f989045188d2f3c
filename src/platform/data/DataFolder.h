#pragma once
#include <string>

namespace pz {

enum class DataFolderClaim { Ready, InUse };

// The game's own files in the data folder (the save file's owner and the
// settings store name them too); nothing else there is the game's to touch.
inline constexpr const char* kSaveFileName = "SavedGame.json";
inline constexpr const char* kSettingsFileName = "settings.json";
inline constexpr const char* kLockFileName = ".lock";

// Readies the folder where the save file and the settings live, once at the
// start of a run: created owner-only when missing (an existing one keeps its
// mode, with one warning when others may write into it), then locked for the
// rest of the process so a second copy of the game cannot overwrite its files.
// InUse when another copy holds it, and when the lock cannot be taken at all
// (".lock" is a link, a folder...: that is logged); any other trouble is
// logged and the run goes on (saves then log their own failures).
DataFolderClaim ClaimDataFolder(const std::string& folder);

// True when `path` names one of the game's own files in `folder` (the save,
// the settings store, the lock, or a temporary file of one of them), by name
// or as the same file under another name (a link to one). Files the game
// writes for the player (a screenshot, a recording) must not replace them.
bool IsDataFolderFile(const std::string& folder, const std::string& path);

}  // namespace pz
