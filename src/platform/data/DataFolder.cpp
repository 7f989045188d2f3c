#include "platform/data/DataFolder.h"

#include "platform/core/Log.h"
#include "platform/data/Files.h"

#include <sys/stat.h>

namespace pz {

namespace {

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool IsDataFolderFile(const std::string& folder, const std::string& path) {
    const char* own[] = {kSaveFileName, kSettingsFileName, kLockFileName};
    struct stat target {};
    bool exists = ::stat(path.c_str(), &target) == 0;
    for (const char* name : own) {
        struct stat file {};
        if (exists && ::stat(Files::Join(folder, name).c_str(), &file) == 0 && SameFile(target, file)) return true;
    }
    // Not there yet (or a new name in the folder): judge by the folder and the name.
    size_t slash = path.rfind('/');
    std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    struct stat parentStat {}, folderStat {};
    if (::stat(parent.c_str(), &parentStat) != 0 || ::stat(folder.c_str(), &folderStat) != 0 ||
        !SameFile(parentStat, folderStat))
        return false;
    for (const char* name : own) {
        std::string n = name;
        if (base == n || base.rfind(n + ".tmp-", 0) == 0) return true;
    }
    return false;
}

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
            if (int stale = Files::RemoveStaleTemporaryFiles(folder, {kSaveFileName, kSettingsFileName}))
                Debug::Log("Removed " + std::to_string(stale) + " unfinished temporary file(s) from " + folder);
            return DataFolderClaim::Ready;
        case Files::FolderLock::Result::InUse: return DataFolderClaim::InUse;
        case Files::FolderLock::Result::ReadOnly:
            // Nothing can be written there, so no copy can overwrite another's files.
            Debug::LogWarning("Could not lock the data folder " + folder + ": " + error +
                              "; progress and settings will not be saved");
            return DataFolderClaim::Ready;
        case Files::FolderLock::Result::Failed: break;
    }
    // A lock that cannot be taken is treated as taken: two copies unchecked
    // would overwrite each other's saves.
    Debug::LogWarning("Could not lock the data folder " + folder + ": " + error +
                      "; the game does not start without it");
    return DataFolderClaim::InUse;
}

}  // namespace pz
