#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pz::Files {

// A regular file (links followed).
bool Exists(const std::string& path);

// What is at a path, links followed. Unknown, with the reason in `error`,
// when it cannot be told for another reason than a missing path.
enum class PathKind { Missing, Regular, Folder, Other, Unknown };
PathKind KindOf(const std::string& path, std::string* error = nullptr);
bool IsFolder(const std::string& path);
// Anything at all, a dangling link included (the link itself is not followed).
bool IsPresent(const std::string& path);
// Both exist and are one file (two spellings, or a link and its target).
bool SameFile(const std::string& a, const std::string& b);
// The folder part: "a/b/c" gives "a/b", "/c" gives "/", "c" gives "".
std::string ParentFolder(const std::string& path);

// No cap: for files that come with the game.
inline constexpr size_t kNoCap = size_t(-1);
// Whole-file text; false with a reason on failure. Only regular files are read
// (a FIFO or a device would block or never end), and a file over `maxBytes` is
// refused unread.
bool ReadAllText(const std::string& path, std::string& out, std::string& error, size_t maxBytes = kNoCap);

// The one way the game writes a file: a fresh temporary file with a unique name
// beside `path` (created exclusively, never through a link), written, flushed,
// renamed over `path`, and the folder flushed, so a crash never leaves half a
// file and a planted link or fixed temp name cannot redirect the write. A
// target that exists and is not a regular file (link, FIFO, device, folder) is
// refused and left alone. The file is owner-only. On any failure the temporary
// file is gone and `error` says why; the caller logs it.
bool WriteAllTextAtomic(const std::string& path, std::string_view bytes, std::string& error);
bool Delete(const std::string& path);
// Removes the temporary files that WriteAllTextAtomic leaves when the game is
// killed mid-write beside one of `ownFiles` ("NAME.tmp-" and eight letters or
// digits, not followed if a link); the player's other files stay. Only safe
// while this process holds the folder's lock. The count removed.
int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& ownFiles);
// Creates the folder and any missing parents owner-only (0700). An existing
// folder is left as it is.
bool EnsurePrivateFolder(const std::string& path, std::string& error);
// An existing folder that others may write into, so they could swap the files
// in it; the game warns and carries on.
bool IsWritableByOthers(const std::string& folder);
std::string Join(const std::string& folder, const std::string& name);
// $XDG_DATA_HOME/pizza-chef, else ~/.local/share/pizza-chef.
std::string DefaultDataFolder();

// An advisory lock on a folder (flock on "<folder>/.lock"), held while the
// object lives. Two copies of the game on one folder would overwrite each
// other's saves; the second one finds the lock taken.
class FolderLock {
public:
    enum class Result { Taken, InUse, ReadOnly, Failed };
    // InUse when another open lock (another process, or another FolderLock)
    // holds it; ReadOnly when the folder is on a read-only disk (nothing can
    // be overwritten there); Failed with `error` when the lock cannot be
    // taken, e.g. ".lock" is a link, a folder or a FIFO.
    static Result Take(const std::string& folder, std::unique_ptr<FolderLock>& out, std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

// Takes the lock for the data folder and keeps it until the process ends. A
// second call for the same folder in this process succeeds (tests and repeated
// runs share one process).
FolderLock::Result HoldFolderForProcess(const std::string& folder, std::string& error);

}  // namespace pz::Files
