/*
 * Wraps the POSIX file calls the game needs: path helpers, checks, capped reads, atomic writes and
 * a folder lock held for the process. WriteAllTextAtomic writes through a temporary file and a
 * rename, so a run killed in between leaves that file behind. RemoveStaleTemporaryFiles recognises
 * such leftovers by the name pattern CreateUniqueTemp uses. It cannot tell a leftover from a file
 * being written, so the folder lock has to be taken first.
 */
#include "platform/data/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/ProcessState.h"

namespace pz::Files {

namespace {

std::string Errno() { return std::strerror(errno); }

// A bare file name has an empty parent, which open would reject, so it becomes the current folder.
std::string FolderOf(const std::string& path) {
    std::string folder = ParentFolder(path);
    return folder.empty() ? "." : folder;
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than offered, so the loop goes on from where it stopped; a
        // call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempLetters = 8;

// For "save.json.tmp-ab12cd34" the mark is at 9 and 22 - 9 - 5 leaves the 8 letters required. A
// mark at 0 is refused, since no target name would stand before it.
bool IsTemporaryName(std::string_view name) {
    size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0 || name.size() - mark - kTempMark.size() != kTempLetters)
        return false;
    for (char c : name.substr(mark + kTempMark.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A new file nobody else can have made: exclusive create, no link followed,
// a random name tried again when taken.
int CreateUniqueTemp(const std::string& path, std::string& tmp, std::string& error) {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = path + std::string(kTempMark);
        // sizeof counts the closing zero, hence the - 1, which leaves 36 characters. They must
        // stay within what IsTemporaryName accepts, or leftovers would no longer be recognised.
        for (size_t i = 0; i < kTempLetters; ++i) tmp += digits[rng() % (sizeof digits - 1)];
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        // Only a taken name is worth another try; other errors end the search at once.
        if (errno != EEXIST) { error = "cannot create a temporary file beside it: " + Errno(); return -1; }
    }
    error = "cannot find a free temporary file name beside it";
    return -1;
}

}  // namespace

std::string ParentFolder(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    // Skips a run of slashes: "a//b" gives "a". A trailing slash counts as a separator too, so
    // "a/b/" gives "a/b".
    size_t end = path.find_last_not_of('/', slash);
    if (end == std::string::npos) return "/";  // the root, however many slashes spell it
    return path.substr(0, end + 1);
}

PathKind KindOf(const std::string& path, std::string* error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means that a part of the path before the last is not a folder, so nothing can
        // exist there.
        if (errno == ENOENT || errno == ENOTDIR) return PathKind::Missing;
        if (error) *error = Errno();
        return PathKind::Unknown;
    }
    return S_ISREG(st.st_mode) ? PathKind::Regular : S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::Other;
}

bool IsFolder(const std::string& path) { return KindOf(path) == PathKind::Folder; }

bool IsPresent(const std::string& path) {
    struct stat st {};
    // lstat looks at a link itself, so a link whose target is gone is present here, while KindOf
    // calls it missing.
    return ::lstat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool Exists(const std::string& path) { return KindOf(path) == PathKind::Regular; }

bool ReadAllText(const std::string& path, std::string& out, std::string& error, size_t maxBytes) {
    // Non-blocking open, so a FIFO cannot hang the game before the check below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) { error = Errno(); return false; }
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the file checked is the one read, even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) { error = Errno(); ::close(fd); return false; }
    if (!S_ISREG(st.st_mode)) { error = "not a regular file"; ::close(fd); return false; }
    if (maxBytes != kNoCap && uint64_t(st.st_size) > maxBytes) {
        error = "the file is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                " this file may have";
        ::close(fd);
        return false;
    }
    std::string text;
    text.resize(size_t(st.st_size));
    size_t got = 0;
    // Read to the end, even when the file grew since fstat, but never past the cap.
    for (;;) {
        // A full buffer must grow before the next read, as a read into no space would return 0 and
        // look like the end. For a steady 100-byte file, the first read can fill all 100, the
        // buffer grows to 4196, the next read returns 0 and the text is cut back to 100.
        if (got == text.size()) {
            if (maxBytes != kNoCap && got > maxBytes) break;
            text.resize(got + 4096);
        }
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Errno();
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    if (maxBytes != kNoCap && got > maxBytes) {
        error = "the file grew past the " + std::to_string(maxBytes) + " bytes this file may have";
        return false;
    }
    text.resize(got);
    // Set on success only, so a failed read leaves the caller's text as it was.
    out = std::move(text);
    return true;
}

bool WriteAllTextAtomic(const std::string& path, std::string_view bytes, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "it is not a regular file (a link, FIFO, device or folder), so it is left as it is";
        return false;
    }
    std::string tmp;
    // The temporary file lies in the target's folder because rename cannot cross file systems.
    // Readers of the path see either the old content or the new, not a part of it.
    int fd = CreateUniqueTemp(path, tmp, error);
    if (fd < 0) return false;
    // The bytes are flushed before the rename; otherwise a power cut could leave the final name on
    // incomplete content.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        error = Errno();
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // close can still report a failed write, so the old file is not replaced until it succeeds.
    if (::close(fd) != 0) {
        error = Errno();
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Errno();
        ::unlink(tmp.c_str());
        return false;
    }
    // Flush the folder too, so the rename itself survives a power cut.
    int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so trouble with flushing the folder does not turn the
    // result into a failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Delete(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool EnsurePrivateFolder(const std::string& path, std::string& error) {
    if (IsFolder(path)) return true;
    // Parents first; each folder made here is owner-only from its creation on.
    std::string parent = ParentFolder(path);
    // The parent of "/" is "/" itself, so the comparison ends the recursion there; a bare relative
    // name ends it with an empty parent.
    if (!parent.empty() && parent != path && !EnsurePrivateFolder(parent, error)) return false;
    // EEXIST is no failure yet: another process may have made the folder meanwhile, and for "a/b/"
    // the parent step has just made "a/b". The check after it settles whether it is a folder.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) { error = path + ": " + Errno(); return false; }
    if (!IsFolder(path)) { error = path + ": not a folder"; return false; }
    return true;
}

bool IsWritableByOthers(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

std::string Join(const std::string& folder, const std::string& name) {
    // As a path's "/" does: an absolute name stands alone, and no slash is doubled.
    if (folder.empty() || (!name.empty() && name[0] == '/')) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string DefaultDataFolder() {
    // A variable that is set but empty counts as unset. With neither variable, the folder is
    // relative to the working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return Join(x, "pizza-chef");
    if (const char* h = std::getenv("HOME"); h && *h) return Join(Join(h, ".local/share"), "pizza-chef");
    return "pizza-chef-data";
}

FolderLock::Result FolderLock::Take(const std::string& folder, std::unique_ptr<FolderLock>& out,
                                    std::string& error) {
    std::string path = Join(folder, ".lock");
    // No link followed and no wait on a FIFO: whatever is not a plain file refuses the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        Result why = errno == EROFS ? Result::ReadOnly : Result::Failed;
        error = path + ": " + (errno == ELOOP ? std::string("it is a link") : Errno());
        return why;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + ": it is not a regular file";
        ::close(fd);
        return Result::Failed;
    }
    // The lock is the flock, not the existence of the file, so a ".lock" left by an earlier run
    // does not block this one. LOCK_NB makes a held lock an immediate InUse instead of a wait.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool busy = errno == EWOULDBLOCK;
        error = path + ": " + Errno();
        ::close(fd);
        return busy ? Result::InUse : Result::Failed;
    }
    out.reset(new FolderLock(fd));
    return Result::Taken;
}

// Closing the descriptor releases the lock; the file itself stays in the folder.
FolderLock::~FolderLock() { ::close(fd_); }

FolderLock::Result HoldFolderForProcess(const std::string& folder, std::string& error) {
    // Keyed by the folder's identity, so two spellings of one folder share a
    // lock. A fresh process (a new test world) holds none.
    static ProcessState::Value<std::map<std::pair<dev_t, ino_t>, std::unique_ptr<FolderLock>>> held;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) { error = folder + ": " + Errno(); return FolderLock::Result::Failed; }
    // The lookup creates an empty slot. A failed Take leaves it empty, so a later call tries
    // again, while a filled one answers Taken without locking twice.
    auto& slot = (*held)[{st.st_dev, st.st_ino}];
    if (slot) return FolderLock::Result::Taken;
    return FolderLock::Take(folder, slot, error);
}

int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& ownFiles) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (!IsTemporaryName(name)) continue;
        // Cuts off the mark and the letters: "settings.json.tmp-0a1b2c3d" gives "settings.json",
        // which must equal one of ownFiles exactly for the file to be removed.
        std::string_view target = name.substr(0, name.size() - kTempMark.size() - kTempLetters);
        bool own = false;
        for (const auto& f : ownFiles) own = own || target == f;
        // unlink never follows a link: a planted one goes, its target stays.
        if (own && ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) removed++;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace pz::Files
