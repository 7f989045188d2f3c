/*
 * Keeps rasterised pictures on disk, one file for each key and size. Load reads on the caller's
 * thread; Store packs a picture into file bytes and Keep queues them for a single writer thread,
 * which writes each file and then trims the folder to its cap. The mutex guards the queue, its
 * byte count and the writer's flags. A failed write ends the writer and leaves a message, which
 * Report later logs on a caller's thread before turning storing off.
 */
#include "backends/sdl/RasterCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace pz {

namespace {

// Load refuses a file that starts with other bytes, so changing these discards all files written
// before, as a new layout needs.
constexpr char kMagic[8] = {'P', 'Z', 'R', 'A', 'S', 'T', '0', '1'};
constexpr size_t kHeader = 8 + 4 + 4 + 8;  // magic, width, height, key
constexpr const char* kSuffix = ".raster";

// Takes the running hash and returns it, so several pieces can be chained into one key.
uint64_t Fnv1a(uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

void Put(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }

// A read may deliver less than asked, so it goes on until n bytes are in; an earlier end of file
// is a failure.
bool ReadFully(int fd, void* to, size_t n) {
    auto* p = static_cast<char*>(to);
    while (n > 0) {
        ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= size_t(got);
    }
    return true;
}

}  // namespace

RasterCache::RasterCache(std::string folder, std::string rasteriser, size_t capBytes)
    : folder_(std::move(folder)), rasteriser_(std::move(rasteriser)), cap_(capBytes) {}

// Waiting jobs are dropped, while a write already under way is finished before join returns. Call
// Flush first to have the waiting ones written.
RasterCache::~RasterCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        queued_ = 0;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

uint64_t RasterCache::KeyOf(std::string_view source) const {
    uint64_t h = Fnv1a(0xcbf29ce484222325ull, rasteriser_);
    // The zero byte parts the two strings: without it "ab" with "c" would hash like "a" with "bc".
    h = Fnv1a(h, std::string_view("\0", 1));
    return Fnv1a(h, source);
}

std::string RasterCache::PathOf(uint64_t key, int w, int h) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d%s", static_cast<unsigned long long>(key), w, h, kSuffix);
    return Files::Join(folder_, name);
}

bool RasterCache::Load(std::string_view source, int w, int h, uint32_t* argb) {
    return Load(source, w, h, [argb] { return argb; });
}

bool RasterCache::Load(std::string_view source, int w, int h, const std::function<uint32_t*()>& into) {
    if (folder_.empty() || w <= 0 || h <= 0 || size_t(w) * size_t(h) > size_t(kMaxPixels)) return false;
    uint64_t key = KeyOf(source);
    std::string path = PathOf(key, w, h);
    // Read straight into the picture: no link followed, nothing but a plain
    // file of exactly the size this raster has.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    // Counted in bytes: a 64×32 raster has 8192, so its file must be 8216 long with the header.
    size_t pixels = size_t(w) * size_t(h) * 4;
    struct stat st {};
    char header[kHeader];
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) == kHeader + pixels &&
              ReadFully(fd, header, kHeader) && std::memcmp(header, kMagic, 8) == 0;
    if (ok) {
        uint32_t fw = 0, fh = 0;
        uint64_t fkey = 0;
        std::memcpy(&fw, header + 8, 4);
        std::memcpy(&fh, header + 12, 4);
        std::memcpy(&fkey, header + 16, 8);
        uint32_t* argb = nullptr;
        // The buffer is asked for only once the header matches, so a miss there costs no
        // allocation; a null one counts as a miss. If the pixels then fail to read, the buffer may
        // be partly overwritten although the result is false.
        ok = fw == uint32_t(w) && fh == uint32_t(h) && fkey == key && (argb = into()) && ReadFully(fd, argb, pixels);
    }
    // Touched, so the least used go first when the folder is over its cap.
    if (ok) ::futimens(fd, nullptr);
    ::close(fd);
    if (ok) loaded_++;
    return ok;
}

void RasterCache::Store(std::string_view source, int w, int h, const uint32_t* argb, int pitch) {
    Report();
    if (!broken_) Keep(Pack(source, w, h, argb, pitch));
}

// Touches neither the queue nor the disk. Unusable sizes give an empty result, which Keep ignores.
// Rows are written without the padding that `pitch` may leave between them.
RasterCache::Packed RasterCache::Pack(std::string_view source, int w, int h, const uint32_t* argb, int pitch) const {
    if (folder_.empty() || w <= 0 || h <= 0 || pitch < w || size_t(w) * size_t(h) > size_t(kMaxPixels)) return {};
    uint64_t key = KeyOf(source);
    Packed p{PathOf(key, w, h), {}};
    p.bytes.reserve(kHeader + size_t(w) * size_t(h) * 4);
    // Magic, width, height and key must keep the order and sizes that Load reads back; the numbers
    // are in the machine's own byte order.
    Put(p.bytes, kMagic, 8);
    uint32_t fw = uint32_t(w), fh = uint32_t(h);
    Put(p.bytes, &fw, 4);
    Put(p.bytes, &fh, 4);
    Put(p.bytes, &key, 8);
    for (int y = 0; y < h; ++y) Put(p.bytes, argb + size_t(y) * size_t(pitch), size_t(w) * 4);
    return p;
}

void RasterCache::Keep(Packed packed) {
    Report();
    if (packed.bytes.empty() || broken_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queued_ + packed.bytes.size() > kMaxQueuedBytes) return;  // the disk is slow: this one is made again next run
    }
    std::string error;
    // The thread starts with the first picture kept. This test and the start are outside the lock,
    // so calls to Keep must not overlap.
    if (!writer_.joinable()) {
        if (!Files::EnsurePrivateFolder(folder_, error)) {
            Debug::LogWarning("no picture cache in '" + folder_ + "': " + error);
            broken_ = true;
            return;
        }
        writer_ = std::thread([this] { Writer(); });
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_ += packed.bytes.size();
        jobs_.push_back(std::move(packed));
    }
    wake_.notify_one();
}

void RasterCache::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue isn't enough: the writer takes a job out before writing it, and busy_ covers
    // that time.
    done_.wait(lock, [&] { return jobs_.empty() && !busy_; });
    lock.unlock();
    Report();
}

void RasterCache::Report() {
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping empties the message, so one failure is logged once.
        failure.swap(failure_);
    }
    if (failure.empty()) return;
    Debug::LogWarning("pictures are no longer kept in the cache: " + failure);
    broken_ = true;  // a full or read-only disk: the game draws on without it
}

void RasterCache::Writer() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The disk work runs unlocked, so callers can queue more meanwhile.
        lock.unlock();
        std::string error;
        bool ok = Files::WriteAllTextAtomic(job.path, job.bytes, error);
        if (ok) KeepToCap();
        lock.lock();
        busy_ = false;
        // The destructor may have zeroed the count during the write; a plain subtraction would
        // then wrap around.
        queued_ -= std::min(queued_, job.bytes.size());
        if (!ok) {
            if (failure_.empty()) failure_ = error;
            jobs_.clear();
            queued_ = 0;
            // The loop ends here for good: writer_ stays joinable, so Keep starts no second
            // thread.
            stopping_ = true;  // no use writing the rest
        }
        done_.notify_all();
    }
    busy_ = false;
    done_.notify_all();
}

// Deletes the least recently used rasters until the rest fit. With a cap of 100 and files of 60
// (older) and 50, the 60 goes and 50 remain.
void RasterCache::KeepToCap() {
    namespace fs = std::filesystem;
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        uintmax_t size;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        std::error_code ignored;
        // Files without the suffix neither count towards the cap nor get deleted.
        if (!e.is_regular_file(ignored) || e.is_symlink(ignored) || e.path().extension() != kSuffix) continue;
        Entry entry{e.path(), e.last_write_time(ignored), e.file_size(ignored)};
        if (ignored) continue;
        total += entry.size;
        entries.push_back(std::move(entry));
    }
    if (total <= cap_) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= cap_) break;
        // A file that can't be deleted still counts, so the next oldest goes in its place.
        if (Files::Delete(e.path.string())) total -= e.size;
    }
}

}  // namespace pz
