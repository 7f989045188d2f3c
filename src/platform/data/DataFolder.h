#pragma once
#include <string>

namespace pz {

enum class DataFolderClaim { Ready, InUse };

// Readies the folder where the save file and the settings live, once at the
// start of a run: created owner-only when missing (an existing one keeps its
// mode, with one warning when others may write into it), then locked for the
// rest of the process so a second copy of the game cannot overwrite its files.
// InUse when another copy holds it; any other trouble is logged and the run
// goes on (saves then log their own failures).
DataFolderClaim ClaimDataFolder(const std::string& folder);

}  // namespace pz
