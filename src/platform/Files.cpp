/*
 * Wraps small file and folder operations so that failures come back as false, in most cases with a
 * reason, and not as exceptions from the filesystem calls. Saving goes through a temporary file
 * that is renamed over the target, so readers of the target find the old text or the new.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace pz::Files {

// A folder gives false, and so does a path that cannot be examined.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool ReadAllText(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) { error = std::strerror(errno); return false; }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) { error = "read error"; return false; }
    // `out` is set only here, so a failed read leaves the caller's text as it was.
    out = ss.str();
    return true;
}

bool WriteAllTextAtomic(const std::string& path, const std::string& text, std::string& error) {
    // Same folder means same file system, which rename needs to replace the target in one step.
    std::string tmp = path + ".tmp";
#ifndef _WIN32
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) { error = std::strerror(errno); return false; }
    const char* p = text.data();
    size_t left = text.size();
    // A write may take only part of the data: with 10 bytes left and 4 taken, `p` moves on 4 and 6
    // remain. EINTR took nothing, so the same piece is tried again.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd); ::unlink(tmp.c_str());
            return false;
        }
        p += n; left -= size_t(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Flush the folder too, so the rename itself survives a power cut.
    std::string folder = fs::path(path).parent_path().string();
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
#else
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) { error = "cannot open for writing"; return false; }
        out << text;
        out.flush();
        if (!out) { error = "write error"; return false; }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) { error = ec.message(); return false; }
    return true;
#endif
}

bool Delete(const std::string& path) {
    std::error_code ec;
    // True only when something was removed; a missing path gives false.
    return fs::remove(path, ec);
}

bool EnsurePrivateFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    // An existing folder is accepted as it is, with its permissions unchanged.
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (ec) { error = ec.message(); return false; }
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) { error = "cannot make the folder private: " + ec.message(); return false; }
    return true;
}

std::string Join(const std::string& folder, const std::string& name) {
    // An absolute `name` replaces `folder`: on POSIX, "/a" and "/b" give "/b".
    return (fs::path(folder) / name).string();
}

std::string DefaultDataFolder() {
    // A variable that is set but empty counts as unset. With neither set, the folder is relative
    // to the working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return Join(x, "pizza-chef");
    if (const char* h = std::getenv("HOME"); h && *h) return Join(Join(h, ".local/share"), "pizza-chef");
    return "pizza-chef-data";
}

}  // namespace pz::Files
