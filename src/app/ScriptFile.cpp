#include "app/ScriptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pz {

namespace {

// Closes the file however the read ends.
struct FileHandle {
    int fd;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
};

std::string Reason(int err) { return std::strerror(err); }

}  // namespace

bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
    // Non-blocking, so a FIFO with no writer does not hang the open.
    FileHandle file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        error = Reason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        error = Reason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return false;
    }
    const std::string tooLarge = "it is larger than " + std::to_string(kMostScriptBytes / 1024) + " KiB";
    if (std::size_t(st.st_size) > kMostScriptBytes) {
        error = tooLarge;
        return false;
    }
    // The size may change while it is read: read one byte past the cap to tell.
    std::string out(kMostScriptBytes + 1, '\0');
    std::size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(file.fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason(errno);
            return false;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    if (got > kMostScriptBytes) {
        error = tooLarge;
        return false;
    }
    out.resize(got);
    text = std::move(out);
    return true;
}

}  // namespace pz
