#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace pz {

// Rasterised pictures kept on disk between runs, so a start draws its first
// frame without rasterising its pictures again. A raster is found by the
// picture's own text (and the rasteriser's name) and its size: new art or a
// new scale is a new entry, and the old ones age out. Each file is written
// through the safe writer and checked whole when read (its header, its size,
// the text it was made from); one that does not match is ignored. The folder
// keeps to `capBytes`, the files used least lately going first. Files are
// written on a thread of their own, so keeping a raster never holds up a frame.
class RasterCache {
public:
    static constexpr size_t kDefaultCap = size_t(32) << 20;
    // `folder`: created owner-only when first written; empty: no cache.
    explicit RasterCache(std::string folder, std::string rasteriser, size_t capBytes = kDefaultCap);
    // Finishes the file being written; those still waiting are dropped.
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // `source` rasterised at w×h into `argb` (w×h pixels, rows packed); false when not kept.
    bool Load(std::string_view source, int w, int h, uint32_t* argb);
    // The same, into the pixels `into` hands out once a kept file is found
    // (null: not wanted after all), so a miss costs no picture-sized memory.
    bool Load(std::string_view source, int w, int h, const std::function<uint32_t*()>& into);
    // Keeps `source` rasterised at w×h (`pitch` pixels from row to row), soon.
    void Store(std::string_view source, int w, int h, const uint32_t* argb, int pitch);

    // A raster as its file will hold it.
    struct Packed {
        std::string path, bytes;
    };
    // Store in two steps: packing may run on any thread (it reads only the
    // pixels), keeping on the caller's.
    Packed Pack(std::string_view source, int w, int h, const uint32_t* argb, int pitch) const;
    void Keep(Packed packed);
    // Waits until every raster handed to Store is on disk (or dropped).
    void Flush();

    const std::string& folder() const { return folder_; }
    int loaded() const { return loaded_; }
    // The largest raster kept: a full canvas at twice its size.
    static constexpr int kMaxPixels = 2560 * 1440;

    // Files waiting to be written at most: past it a raster is not kept.
    static constexpr size_t kMaxQueuedBytes = size_t(16) << 20;

private:
    using Job = Packed;
    uint64_t KeyOf(std::string_view source) const;
    std::string PathOf(uint64_t key, int w, int h) const;
    void Writer();
    void KeepToCap();  // on the writer's thread
    void Report();     // on the caller's: what went wrong on the writer's

    std::string folder_, rasteriser_;
    size_t cap_;
    bool broken_ = false;  // the folder cannot be written: stop trying
    int loaded_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    size_t queued_ = 0;
    bool busy_ = false, stopping_ = false;
    std::string failure_;  // the writer's first failure, not yet logged
    std::thread writer_;
};

}  // namespace pz
