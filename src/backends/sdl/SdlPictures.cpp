/*
 * Turns picture names into textures at the pixel size asked for, and keeps them until memory runs
 * short. SourceOf finds and remembers the file behind a name, Rasterise makes a surface from it
 * (from the disk cache if it can), and Add or Adopt hands the result to Enter, which books its
 * cost and evicts old rasters. Get is the per-frame entry and works within a time budget, so
 * BeginFrame has to run before each frame's requests. PrepareNew makes many rasters at once on
 * helper threads, while PixelsOf keeps a separate small store of plain pixels.
 */
#include "backends/sdl/SdlPictures.h"

#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <tuple>

#include "backends/draw/SvgSizing.h"
#include "backends/sdl/SvgBands.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace pz {

namespace {

// Drawn in place of a picture that cannot be had. Rasterise compares names with it so that a
// failing placeholder is not tried twice but falls through to Checker.
const char* kPlaceholder = "art/placeholder";

// Seconds on SDL's high-resolution counter; only the difference between two calls means anything.
double Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// The cores this process may run on (a pinned process has fewer than the machine).
unsigned UsableCores() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
#endif
    // hardware_concurrency may return 0 when it cannot tell, so at least one core is assumed.
    return std::max(1u, std::thread::hardware_concurrency());
}

// Drawn when not even the placeholder picture can be had: loud on purpose.
SDL_Surface* Checker(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        // Squares of 8 pixels: x = 7, y = 0 gives 0 and dark grey, x = 8, y = 0 gives 1 and
        // magenta.
        for (int x = 0; x < w; ++x) row[x] = ((x / 8 + y / 8) % 2) ? 0xffff00ffu : 0xff202020u;
    }
    return s;
}

// SDL_image's rasteriser reads memory it never set when it draws dashed
// lines (valgrind shows it), so a dashed ring came out with a stray line across
// it now and then, depending on what the memory held before. While it draws
// one, fresh memory comes zeroed (glibc's malloc "perturb" setting: allocations
// filled with the byte's complement), and the dashes come out right and the
// same every time. Elsewhere they may vary, and then are not kept on disk.
#if defined(__GLIBC__)
constexpr bool kSteadyDashes = true;
struct FreshMemoryZeroed {
    explicit FreshMemoryZeroed(bool on) : on_(on) {
        if (on_) mallopt(M_PERTURB, 0xff);
    }
    ~FreshMemoryZeroed() {
        if (on_) mallopt(M_PERTURB, 0);
    }
    // A copy's destructor would switch the setting off while the first object still needs it.
    FreshMemoryZeroed(const FreshMemoryZeroed&) = delete;
    FreshMemoryZeroed& operator=(const FreshMemoryZeroed&) = delete;
    bool on_;
};
#else
constexpr bool kSteadyDashes = false;
struct FreshMemoryZeroed {
    explicit FreshMemoryZeroed(bool) {}
};
#endif

// Takes over the surface: it comes back as it is when already ARGB8888, otherwise it is freed and
// a converted one returned. Null goes in and out unharmed, so calls can be chained onto a loader
// that may fail.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

SDL_Surface* LoadFromMemory(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_image close the reader, whether or not the load succeeds.
    return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

// A surface over the decoded pixels themselves, no copy made.
SDL_Surface* Over(const DecodedPicture& p) {
    // The surface does not own these pixels: freeing it leaves them alone, and the decoded picture
    // must outlive it. The const_cast is only there because SDL takes a non-const pointer;
    // RasteriseSource just reads from it.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p.argb.data()), p.width, p.height, 32,
                                              p.width * 4, SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

SdlPictures::SdlPictures(SDL_Renderer* renderer, std::string assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {
    SDL_RendererInfo info;
    // Pixels are shared with the texture only under the software renderer, and only if it lists
    // ARGB8888 among its texture formats. Otherwise keepPixels_ is false and rasters carry no
    // pixels pointer.
    keepPixels_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // The texture's pixels are ours to read only where it keeps them as they came.
    bool argb = false;
    for (Uint32 i = 0; keepPixels_ && i < info.num_texture_formats; ++i) argb |= info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888;
    keepPixels_ = keepPixels_ && argb;
}

SdlPictures::~SdlPictures() { Clear(); }

void SdlPictures::KeepRastersIn(const std::string& folder) {
    if (folder.empty()) {
        cache_.reset();
        return;
    }
    const SDL_version* v = IMG_Linked_Version();
    // The library version and the band height both go into the name given to the cache, as either
    // can change the pixels that come out for the same text.
    std::string rasteriser = "SDL_image " + std::to_string(v->major) + "." + std::to_string(v->minor) + "." +
                             std::to_string(v->patch) + " in bands of " + std::to_string(SvgBands::kRows) + " rows";
    cache_ = std::make_unique<RasterCache>(folder, rasteriser);
}

// Destroys every texture, so any Raster pointer handed out earlier is dead afterwards; the raised
// generation_ marks that. Sources and the plain pixels in cpu_ stay, so pictures can be made again
// without rereading the SVG text.
void SdlPictures::Clear() {
    for (auto& [name, list] : rasters_)
        for (auto& r : list) Free(r);
    rasters_.clear();
    bytes_ = 0;
    generation_++;
}

bool SdlPictures::HasRaster(const std::string& name, int w, int h) const {
    auto it = rasters_.find(name);
    if (it == rasters_.end()) return false;
    for (auto& r : it->second)
        if (r.width == w && r.height == h) return true;
    return false;
}

void SdlPictures::BeginFrame() {
    frame_++;
    spent_ = 0;
    standIns_ = 0;
}

SdlPictures::Source& SdlPictures::SourceOf(const std::string& name) {
    Source& s = sources_[name];
    if (s.read) return s;
    // Set before the attempt, so a missing or broken file is looked for and warned about once, not
    // every frame. An SVG wins over a PNG of the same name.
    s.read = true;
    std::string base = Files::Join(assetsDir_, name);
    std::string error;
    if (Files::Exists(base + ".svg")) {
        s.path = base + ".svg";
        if (!Files::ReadAllText(s.path, s.text, error)) {
            Debug::LogWarning("picture '" + name + "' could not be read (" + error + "): drawing a placeholder");
            return s;
        }
        if (!ReadSvgSize(s.text, s.width, s.height)) {
            Debug::LogWarning("picture '" + name + "' (" + s.path + ") has no size: drawing a placeholder");
            return s;
        }
        s.usable = true;
        return s;
    }
    if (Files::Exists(base + ".png")) {
        s.path = base + ".png";
        s.svg = false;
        // Loaded here only to learn its size and that it decodes; RasteriseSource loads the file
        // again for each size it makes.
        if (SDL_Surface* img = IMG_Load(s.path.c_str())) {
            s.width = float(img->w);
            s.height = float(img->h);
            s.usable = true;
            SDL_FreeSurface(img);
        } else {
            Debug::LogWarning("picture '" + name + "' (" + s.path + ") could not be read: " + IMG_GetError() +
                              ": drawing a placeholder");
        }
        return s;
    }
    if (name == kPlaceholder)
        Debug::LogWarning("the placeholder picture is missing (" + base + ".svg): drawing a checker");
    else
        Debug::LogWarning("picture '" + name + "' is missing (" + base + ".svg): drawing a placeholder");
    return s;
}

// Writes the SVG text rewritten for this size into sized, which serves as the key in the disk
// cache. False for sources that are not SVG or cannot be resized.
bool SdlPictures::SizedSvg(const Source& s, int w, int h, std::string& sized, bool& dashed) const {
    if (!s.svg || !ResizeSvg(s.text, w, h, sized)) return false;
    dashed = sized.find("stroke-dasharray") != std::string::npos;
    return true;
}

// The text handed to the rasteriser, at this size, says all there is to its pixels.
SDL_Surface* SdlPictures::FromCache(const std::string& sized, bool dashed, int w, int h) {
    if (!cache_ || (!kSteadyDashes && dashed)) return nullptr;
    SDL_Surface* kept = nullptr;
    // The cache asks for its destination through this callback. A null return refuses surfaces
    // with padded rows, since the pointer alone carries no pitch.
    bool found = cache_->Load(sized, w, h, [&]() -> uint32_t* {
        kept = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        return kept && kept->pitch == w * 4 ? static_cast<uint32_t*>(kept->pixels) : nullptr;
    });
    if (found) return kept;
    // The surface may have been made before the load failed, so it has to be released here.
    if (kept) SDL_FreeSurface(kept);
    return nullptr;
}

void SdlPictures::ToCache(const std::string& sized, bool dashed, SDL_Surface* out) {
    if (cache_ && (kSteadyDashes || !dashed) && out)
        cache_->Store(sized, out->w, out->h, static_cast<const uint32_t*>(out->pixels), out->pitch / 4);
}

// Returns an ARGB8888 surface of exactly w by h that the caller owns, or null after marking the
// source unusable.
SDL_Surface* SdlPictures::RasteriseSource(Source& s, const std::string& name, int w, int h) {
    SDL_Surface* out = nullptr;
    if (s.svg) {
        std::string sized;
        bool dashed = false;
        if (SizedSvg(s, w, h, sized, dashed)) {
            if (SDL_Surface* kept = FromCache(sized, dashed, w, h)) return kept;
            {
                // The inner block ends the zeroing before the result is stored, so the
                // process-wide setting lasts only as long as the drawing.
                FreshMemoryZeroed zeroed(dashed);
                out = SvgBands::Whole(s.text, w, h);
            }
            // Checked before storing, so a picture of the wrong size never enters the cache under
            // this text.
            if (out && out->w == w && out->h == h) ToCache(sized, dashed, out);
        }
    } else if (SDL_Surface* img = s.decoded ? Over(*s.decoded) : IMG_Load(s.path.c_str())) {
        out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* argb = ToArgb(img);
        if (out && argb) {
            // Without this the picture would be blended onto the blank surface; copying keeps its
            // own colour and alpha.
            SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(argb, nullptr, out, nullptr);
        }
        if (argb) SDL_FreeSurface(argb);
    }
    out = ToArgb(out);
    if (out && (out->w != w || out->h != h || out->w <= 0)) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    if (!out) {
        Debug::LogWarning("picture '" + name + "' (" + s.path + ") could not be drawn: " + IMG_GetError() +
                          ": drawing a placeholder");
        // This holds for every later size as well, and NaturalSize then reports failure too.
        // AddPicture can replace the source with a usable one.
        s.usable = false;  // once is enough
    }
    return out;
}

// Tries the picture itself, then the placeholder, then the checker, so the result is null only if
// even the checker's surface cannot be made. The caller owns the surface. The count goes up once
// per call, whichever of the three is drawn.
SDL_Surface* SdlPictures::Rasterise(const std::string& name, int w, int h) {
    rasterisations_++;
    Source& s = SourceOf(name);
    if (s.usable)
        if (SDL_Surface* out = RasteriseSource(s, name, w, h)) return out;
    if (name != kPlaceholder) {
        Source& p = SourceOf(kPlaceholder);
        if (p.usable)
            if (SDL_Surface* out = RasteriseSource(p, kPlaceholder, w, h)) return out;
    }
    return Checker(w, h);
}

// The pitch is in pixels, not bytes. PrepareNew's helper threads call this at the same time on
// different pictures, so it must not touch shared state.
SdlPictures::Look SdlPictures::LookAt(const uint32_t* px, int w, int h, int pitch) {
    return {SolidInterior(px, w, h, pitch), UniformColour(px, w, h, pitch)};
}

const SdlPictures::Raster* SdlPictures::Add(const std::string& name, SDL_Surface* surface) {
    if (!surface) return nullptr;
    return Add(name, surface, LookAt(static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4));
}

// Takes over the surface and frees it on every path, so callers must not use it again. If no
// locked texture can be had, an ordinary one is made from the surface, and that raster has no
// readable pixels.
const SdlPictures::Raster* SdlPictures::Add(const std::string& name, SDL_Surface* surface, const Look& look) {
    if (keepPixels_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // One copy of the pixels: the texture's own, which the software
        // renderer keeps in memory in this very layout, read by the drawer too.
        if (Home home = LockedTexture(surface->w, surface->h); home.texture) {
            // Row by row, because the two pitches may differ: home.pitch counts pixels,
            // surface->pitch counts bytes.
            for (int y = 0; y < surface->h; ++y)
                std::memcpy(home.pixels + size_t(y) * size_t(home.pitch),
                            static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
                            size_t(surface->w) * 4);
            SDL_FreeSurface(surface);
            return Adopt(name, home, look);
        }
    }
    Raster r;
    r.width = surface->w;
    r.height = surface->h;
    r.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!r.texture) {
        Debug::LogWarning("picture '" + name + "' could not become a texture: " + std::string(SDL_GetError()));
        return nullptr;
    }
    return Enter(name, r, look);
}

// On success the texture is returned still locked, so its pixels can be written; Adopt unlocks it.
// If locking fails the texture is destroyed and the Home comes back empty.
SdlPictures::Home SdlPictures::LockedTexture(int w, int h) {
    Home home;
    home.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* to = nullptr;
    int pitch = 0;
    if (home.texture && SDL_LockTexture(home.texture, nullptr, &to, &pitch) == 0) {
        home.pixels = static_cast<uint32_t*>(to);
        home.pitch = pitch / 4;
    } else if (home.texture) {
        SDL_DestroyTexture(home.texture);
        home.texture = nullptr;
    }
    return home;
}

// Gives memory to draw into: a locked texture where pixels are shared, otherwise a plain surface.
// A Home holds one or the other, never both, and pixels stays null if neither could be made.
SdlPictures::Home SdlPictures::MakeHome(int w, int h) {
    if (keepPixels_)
        if (Home home = LockedTexture(w, h); home.texture) return home;
    Home home;
    home.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (home.surface) {
        home.pixels = static_cast<uint32_t*>(home.surface->pixels);
        home.pitch = home.surface->pitch / 4;
    }
    return home;
}

const SdlPictures::Raster* SdlPictures::Adopt(const std::string& name, Home home, const Look& look) {
    if (home.surface) return Add(name, home.surface, look);
    if (!home.texture) return nullptr;
    // Unlocked before the texture is drawn from. The software renderer keeps the texture's memory
    // in place, which is why the surface below can go on reading it.
    SDL_UnlockTexture(home.texture);
    Raster r;
    SDL_QueryTexture(home.texture, nullptr, nullptr, &r.width, &r.height);
    r.texture = home.texture;
    // Only a view onto the texture's memory, so it must not be read once the texture is destroyed.
    // The pitch is turned back from pixels to bytes.
    r.pixels = SDL_CreateRGBSurfaceWithFormatFrom(home.pixels, r.width, r.height, 32, home.pitch * 4,
                                                  SDL_PIXELFORMAT_ARGB8888);
    return Enter(name, r, look);
}

const SdlPictures::Raster* SdlPictures::Enter(const std::string& name, Raster r, const Look& look) {
    r.solid = look.solid;
    r.uniform = look.uniform;
    r.lastUsed = frame_;
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    bytes_ += CostOf(r);
    // Evict runs after the new cost is counted but before the raster joins its list, so the
    // newcomer cannot be picked. The list is fetched afterwards, and the pointer returned lasts
    // only until that vector grows or loses an entry.
    Evict();
    auto& list = rasters_[name];
    list.push_back(r);
    return &list.back();
}

// Drops the least recently used raster, one at a time, until the total fits. Rasters used in this
// frame are spared because callers may still hold them, so the total can stay above kMaxBytes. A
// list may end up empty with its name still in the map, which Get allows for.
void SdlPictures::Evict() {
    while (bytes_ > kMaxBytes) {
        std::vector<Raster>* bestList = nullptr;
        size_t best = 0;
        for (auto& [name, list] : rasters_)
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].lastUsed < frame_ && (!bestList || list[i].lastUsed < (*bestList)[best].lastUsed)) {
                    bestList = &list;
                    best = i;
                }
        if (!bestList) return;  // everything is on screen this frame
        Raster& r = (*bestList)[best];
        bytes_ -= CostOf(r);
        Free(r);
        bestList->erase(bestList->begin() + long(best));
    }
}

// Tells whether this size has been asked for in two frames running. Asked in frames 10 and 11, the
// streak goes 1, 2 and the answer turns true in 11; asked in 10 and 12, it starts again at 1.
// Further requests in the same frame leave the streak as it is.
bool SdlPictures::Steady(const std::string& name, int w, int h) {
    auto& list = asked_[name];
    std::erase_if(list, [&](const Asked& a) { return a.frame + 2 < frame_; });
    for (Asked& a : list)
        if (a.width == w && a.height == h) {
            if (a.frame + 1 == frame_) a.streak++;
            else if (a.frame != frame_) a.streak = 1;
            a.frame = frame_;
            return a.streak >= 2;
        }
    list.push_back({w, h, frame_, 1});
    return false;
}

const SdlPictures::Raster* SdlPictures::Nearest(std::vector<Raster>& list, int w, int h) {
    // The smallest raster at least as large as asked, else the largest.
    Raster* pick = nullptr;
    for (auto& r : list) {
        bool covers = r.width >= w && r.height >= h;
        if (!pick) { pick = &r; continue; }
        bool pickCovers = pick->width >= w && pick->height >= h;
        if (covers && (!pickCovers || r.width * r.height < pick->width * pick->height)) pick = &r;
        else if (!covers && !pickCovers && r.width * r.height > pick->width * pick->height) pick = &r;
    }
    if (pick) pick->lastUsed = frame_;
    return pick;
}

// An exact match returns at once. On a miss, a name without rasters is made whatever the budget
// says; otherwise a new one is made if the size is steady or the nearest is too small, and only
// while time is left. Use the pointer at once: a later request may move or free the raster.
const SdlPictures::Raster* SdlPictures::Get(const std::string& name, int w, int h) {
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    auto it = rasters_.find(name);
    if (it != rasters_.end()) {
        for (auto& r : it->second)
            if (r.width == w && r.height == h) {
                r.lastUsed = frame_;
                return &r;
            }
    }
    bool steady = Steady(name, w, h);
    auto make = [&](int rw, int rh) -> const Raster* {
        double t0 = Now();
        // Limited again because the room added for growing can push a clamped size past kMaxSide.
        const Raster* r = Add(name, Rasterise(name, std::min(rw, kMaxSide), std::min(rh, kMaxSide)));
        spent_ += Now() - t0;
        if (!r) standIns_++;  // nothing drawn: a later frame tries again
        return r;
    };
    if (it == rasters_.end() || it->second.empty()) return make(w, h);  // something must be drawn
    const Raster* near = Nearest(it->second, w, h);
    bool inBudget = spent_ < kBudgetSeconds;
    if (steady && inBudget) return make(w, h);
    // In motion: a raster at least nearly as large does; a growing picture
    // gets one with room to grow into.
    bool closeEnough = near->width * 5 >= w * 4 && near->height * 5 >= h * 4;
    standIns_++;
    // A quarter larger: asked for 100, it makes 125, which still covers the picture as it grows to
    // 125.
    if (!closeEnough && inBudget) return make(w + w / 4, h + h / 4);
    return near;
}

// Makes the exact size now, without looking at the budget or at Steady, so the time is spent here
// rather than in Get.
void SdlPictures::Prepare(const std::string& name, int w, int h) {
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    auto it = rasters_.find(name);
    if (it != rasters_.end())
        for (auto& r : it->second)
            if (r.width == w && r.height == h) return;
    Add(name, Rasterise(name, w, h));
}

// Works in three stages: this thread plans the jobs and takes what the disk cache has, then all
// threads draw bands, then this thread alone turns the results into rasters. Whatever is skipped
// is left for Get to make.
void SdlPictures::PrepareNew(const std::vector<Wanted>& wanted) {
    struct Job {
        std::string name, sized;
        int width = 0, height = 0;
        SvgBands bands;
        Home home;
        Look look;
        RasterCache::Packed packed;
    };
    std::list<Job> jobs;  // stable: the helpers hold on to them
    std::set<std::tuple<std::string, int, int>> seen;
    size_t bands = 0;
    for (const Wanted& x : wanted) {
        int w = std::clamp(x.width, 1, kMaxSide), h = std::clamp(x.height, 1, kMaxSide);
        auto it = rasters_.find(x.name);
        // A name with any raster at all is passed over, whatever its size, and a repeated request
        // for the same name and clamped size is dropped.
        if ((it != rasters_.end() && !it->second.empty()) || !seen.insert({x.name, w, h}).second) continue;
        Source& s = SourceOf(x.name);
        std::string sized;
        bool dashed = false;
        // Dashed pictures want fresh memory zeroed while they are drawn, which
        // is the whole process's setting: those stay with the frame, one by one.
        if (!s.usable || !SizedSvg(s, w, h, sized, dashed) || dashed) continue;
        if (SDL_Surface* kept = FromCache(sized, dashed, w, h)) {
            rasterisations_++;
            Add(x.name, kept);
            continue;
        }
        Job& job = jobs.emplace_back();
        job.name = x.name;
        job.sized = std::move(sized);
        job.width = w;
        job.height = h;
        if (!job.bands.Plan(s.text, w, h)) {
            jobs.pop_back();
            continue;
        }
        bands += job.bands.count();
    }
    unsigned threads = std::min(UsableCores(), 8u);
    // Leaves before any Home is made, so there is nothing to release.
    if (bands < 2 || threads < 2 || !sideBySide_) return;  // the frame makes them as it draws
    // Every band of every picture, the largest first: the frame waits for the slowest.
    std::vector<std::pair<Job*, size_t>> work;
    for (Job& j : jobs) {
        // Made straight into the texture's own pixels, where the renderer has them in memory.
        j.home = MakeHome(j.width, j.height);
        j.bands.Into(j.home.pixels, j.home.pitch);
        // A job whose Home has no pixels adds no bands, so no thread writes through a null
        // pointer.
        for (size_t b = 0; j.home.pixels && b < j.bands.count(); ++b) work.emplace_back(&j, b);
    }
    std::stable_sort(work.begin(), work.end(),
                     [](const auto& a, const auto& b) { return a.first->bands.AreaOf(a.second) > b.first->bands.AreaOf(b.second); });
    const RasterCache* cache = cache_.get();
    std::atomic<size_t> next{0};
    auto rasterise = [&work, &next, cache] {
        // Each index is handed out once by the atomic counter, so no two threads draw the same
        // band.
        for (size_t i; (i = next++) < work.size();) {
            auto [job, band] = work[i];
            if (!job->bands.Rasterise(band) || !job->bands.Done()) continue;
            // The picture's last band: looked at and packed for the disk here too.
            const Home& h = job->home;
            job->look = LookAt(h.pixels, job->width, job->height, h.pitch);
            if (cache) job->packed = cache->Pack(job->sized, job->width, job->height, h.pixels, h.pitch);
        }
    };
    std::vector<std::thread> helpers;
    // Starts at 1 because this thread works as well: 3 bands and 8 threads make 2 helpers.
    for (unsigned t = 1; t < threads && t < work.size(); ++t) helpers.emplace_back(rasterise);
    rasterise();
    // The helpers hold references to work and next and pointers into jobs, so they must end before
    // the results are used. Textures are made, adopted and destroyed on this thread only.
    for (auto& t : helpers) t.join();
    for (Job& j : jobs) {
        if (!j.bands.Done()) {  // the frame tries again and says what went wrong
            if (j.home.texture) SDL_DestroyTexture(j.home.texture);
            if (j.home.surface) SDL_FreeSurface(j.home.surface);
            continue;
        }
        rasterisations_++;
        madeSideBySide_++;
        if (cache_) cache_->Keep(std::move(j.packed));
        Adopt(j.name, j.home, j.look);
    }
}

// The pointer stays good while other pictures are added, because cpu_ is a list whose entries do
// not move. It ends when the entry is evicted in a later frame or AddPicture replaces the name.
const Pixels* SdlPictures::PixelsOf(const std::string& name, int w, int h) {
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);
    for (auto& c : cpu_)
        if (c.name == name && c.pixels.width == w && c.pixels.height == h) {
            c.lastUsed = frame_;
            return &c.pixels;
        }
    SDL_Surface* s = Rasterise(name, w, h);
    if (!s) return nullptr;
    if (cpu_.size() >= 24) {
        auto oldest = std::min_element(cpu_.begin(), cpu_.end(),
                                       [](const CpuPicture& a, const CpuPicture& b) { return a.lastUsed < b.lastUsed; });
        // Entries used in this frame are kept, so the store can grow past 24 when one frame needs
        // more.
        if (oldest->lastUsed < frame_) cpu_.erase(oldest);
    }
    CpuPicture c;
    c.name = name;
    c.lastUsed = frame_;
    c.pixels.width = s->w;
    c.pixels.height = s->h;
    c.pixels.argb.resize(size_t(s->w) * size_t(s->h));
    // Copied row by row: the surface may pad its rows, while argb is packed with exactly w pixels
    // to a row.
    for (int y = 0; y < s->h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)),
                    size_t(s->w), c.pixels.argb.begin() + long(y) * s->w);
    SDL_FreeSurface(s);
    cpu_.push_back(std::move(c));
    return &cpu_.back().pixels;
}

// Fills out with packed ARGB8888 rows and touches error only on failure. It uses no member state.
bool SdlPictures::DecodePng(const std::string& bytes, DecodedPicture& out, std::string& error) {
    SDL_Surface* img = ToArgb(LoadFromMemory(bytes));
    if (!img) {
        error = std::string("the picture does not decode: ") + SDL_GetError();
        return false;
    }
    out.width = img->w;
    out.height = img->h;
    out.argb.resize(size_t(img->w) * size_t(img->h));
    SDL_LockSurface(img);
    for (int y = 0; y < img->h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(img->pixels) + size_t(y) * size_t(img->pitch)),
                    size_t(img->w), out.argb.begin() + long(y) * img->w);
    SDL_UnlockSurface(img);
    SDL_FreeSurface(img);
    return true;
}

bool SdlPictures::AddPicture(const std::string& name, std::shared_ptr<const DecodedPicture> picture,
                             std::string& error) {
    // The pixel count must match the size exactly, because Over later reads width * height pixels
    // from this memory with no check of its own.
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->argb.size() != size_t(picture->width) * size_t(picture->height)) {
        error = "the picture has no pixels";
        return false;
    }
    Source s;
    s.read = s.usable = true;
    s.svg = false;
    s.path = "downloaded " + name;
    s.width = float(picture->width);
    s.height = float(picture->height);
    // Moved last, after its width and height were read. The source shares ownership, so the pixels
    // live as long as it may need them.
    s.decoded = std::move(picture);
    // The old picture of this name goes with every raster made of it.
    if (auto it = rasters_.find(name); it != rasters_.end()) {
        for (auto& r : it->second) {
            bytes_ -= CostOf(r);
            Free(r);
        }
        rasters_.erase(it);
    }
    cpu_.remove_if([&](const CpuPicture& c) { return c.name == name; });
    sources_[name] = std::move(s);
    // Rasters of the old picture are gone, so pointers to them must not be used after this.
    generation_++;
    return true;
}

// Four bytes a pixel: 100 by 50 costs 20000. The same sum is added in Enter and taken off on
// removal, so a raster's size must not change in between.
size_t SdlPictures::CostOf(const Raster& r) const {
    return size_t(r.width) * size_t(r.height) * 4;  // kept pixels are the texture's own
}

// Leaves bytes_ alone; whoever removes a raster subtracts CostOf first, or resets the total as
// Clear does. Freeing the pixels surface releases only the view, not the texture's memory.
void SdlPictures::Free(Raster& r) {
    SDL_DestroyTexture(r.texture);
    if (r.pixels) SDL_FreeSurface(r.pixels);
    r.texture = nullptr;
    r.pixels = nullptr;
}

// The first call for a name may read its file. On false, width and height are left untouched, so
// callers must check the result.
bool SdlPictures::NaturalSize(const std::string& name, float& width, float& height) {
    Source& s = SourceOf(name);
    if (!s.usable) return false;
    width = s.width;
    height = s.height;
    return true;
}

}  // namespace pz
