#include "platform/data/DataFolder.h"

#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace pz {

DataFolderClaim ClaimDataFolder(const std::string& folder) {
    std::string error;
    if (!Files::EnsurePrivateFolder(folder, error)) {
        Debug::LogWarning("Could not create the data folder " + folder + ": " + error +
                          "; progress and settings may not be saved");
        return DataFolderClaim::Ready;
    }
    if (Files::IsWritableByOthers(folder))
        Debug::LogWarning("The data folder " + folder +
                          " can be written by other users, who could replace the saved game; it is used as it is");
    switch (Files::HoldFolderForProcess(folder, error)) {
        case Files::FolderLock::Result::Taken:
            // Ours alone now: what a killed earlier run left half written goes.
            if (int stale = Files::RemoveStaleTemporaryFiles(folder))
                Debug::Log("Removed " + std::to_string(stale) + " unfinished temporary file(s) from " + folder);
            return DataFolderClaim::Ready;
        case Files::FolderLock::Result::InUse: return DataFolderClaim::InUse;
        case Files::FolderLock::Result::Failed: break;
    }
    Debug::LogWarning("Could not lock the data folder " + folder + ": " + error +
                      "; another copy of the game could overwrite its files");
    return DataFolderClaim::Ready;
}

}  // namespace pz
