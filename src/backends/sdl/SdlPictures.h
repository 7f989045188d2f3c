#pragma once
#include <SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/draw/MaskCompositor.h"
#include "backends/sdl/RasterCache.h"
#include "backends/sdl/SolidRegion.h"
#include "platform/services/Pictures.h"

namespace pz {

// The game's pictures as textures. Each SVG is rasterised at the size it is
// drawn (so outlines stay crisp) and kept; a missing or broken picture is
// logged once and drawn as the placeholder (a magenta checker if that too is
// missing). A picture whose size changes every frame (popping in, breathing)
// is drawn from the nearest raster, scaled, rather than rasterised each
// frame; once its size holds for two frames it gets an exact raster. New
// rasters beyond a picture's first are made within a small time budget per frame.
class SdlPictures : public IPictureStore {
public:
    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        PixelBox solid;  // fully opaque inside: may be copied without blending
        std::optional<uint32_t> uniform;  // every pixel this colour: may be drawn as a filled rectangle
        // The picture's own pixels (0xAARRGGBB), when the renderer draws in
        // memory, so the drawer copies and blends them itself: the texture's
        // pixels, not a copy of them.
        SDL_Surface* pixels = nullptr;
        uint64_t lastUsed = 0;
    };

    SdlPictures(SDL_Renderer* renderer, std::string assetsDir);
    ~SdlPictures() override;
    SdlPictures(const SdlPictures&) = delete;
    SdlPictures& operator=(const SdlPictures&) = delete;

    // Call once a frame before drawing.
    void BeginFrame();
    // The picture for drawing at about `width`×`height` pixels (null only when
    // no texture can be made); valid until the next call.
    const Raster* Get(const std::string& name, int width, int height);
    // Rasterises now at that size, whatever the budget (preparing a scene).
    void Prepare(const std::string& name, int width, int height);
    // Several at once: the pictures that no raster of any size stands for
    // yet are rasterised side by side on helper threads (a scene's first
    // frame wants them all), large ones in bands, straight into their
    // textures, with the same pixels as one by one.
    struct Wanted {
        std::string name;
        int width = 0, height = 0;
    };
    void PrepareNew(const std::vector<Wanted>& wanted);
    // Off: every picture is made one by one as it is drawn (tests compare the two).
    void SetSideBySide(bool on) { sideBySide_ = on; }
    int madeSideBySide() const { return madeSideBySide_; }
    // The picture's pixels at that size, for mask cutting; valid for this frame.
    const Pixels* PixelsOf(const std::string& name, int width, int height);
    // A fresh copy of the picture at that size (the caller frees it).
    SDL_Surface* Rasterised(const std::string& name, int width, int height) { return Rasterise(name, width, height); }
    // The size the picture was drawn at (its viewBox); false when unknown.
    bool NaturalSize(const std::string& name, float& width, float& height);
    // A downloaded picture drawn as the sprite `name`, replacing one of that
    // name; its pixels are kept as they came (one copy), rasters made from them.
    bool AddPicture(const std::string& name, std::shared_ptr<const DecodedPicture> picture,
                    std::string& error) override;
    // The window's PictureDecoder: PNG bytes to pixels, on any thread.
    static bool DecodePng(const std::string& pngBytes, DecodedPicture& out, std::string& error);
    // Frees every texture (the renderer lost them).
    void Clear();
    // Rasters are kept in `folder` between runs, and taken from it; empty: not kept.
    void KeepRastersIn(const std::string& folder);
    RasterCache* rasterCache() { return cache_.get(); }

    bool HasRaster(const std::string& name, int width, int height) const;
    bool HasAnyRaster(const std::string& name) const {
        auto it = rasters_.find(name);
        return it != rasters_.end() && !it->second.empty();
    }
    // Pictures drawn this frame from a raster of another size (in motion, or
    // waiting for the time budget): a later frame may draw them otherwise.
    int standIns() const { return standIns_; }
    // Changes whenever a picture's pixels may have changed (one downloaded in
    // place of another, every raster dropped).
    uint64_t generation() const { return generation_; }
    int rasterisations() const { return rasterisations_; }
    static constexpr int kMaxSide = 2560;
    static constexpr size_t kMaxBytes = size_t(64) << 20;
    static constexpr double kBudgetSeconds = 0.004;

private:
    struct Source {
        bool read = false;
        bool usable = false;
        bool svg = true;
        std::shared_ptr<const DecodedPicture> decoded;  // downloaded: its pixels
        std::string path;
        std::string text;
        float width = 0, height = 0;
    };
    Source& SourceOf(const std::string& name);
    SDL_Surface* Rasterise(const std::string& name, int width, int height);
    SDL_Surface* RasteriseSource(Source& s, const std::string& name, int width, int height);
    // The SVG text sized for the rasteriser; false when it can't be sized.
    bool SizedSvg(const Source& s, int width, int height, std::string& sized, bool& dashed) const;
    SDL_Surface* FromCache(const std::string& sized, bool dashed, int width, int height);
    void ToCache(const std::string& sized, bool dashed, SDL_Surface* out);
    // What a picture's pixels say for drawing it (may be looked at on any thread).
    struct Look {
        PixelBox solid;
        std::optional<uint32_t> uniform;
    };
    static Look LookAt(const uint32_t* argb, int width, int height, int pitch);
    // Takes the surface (and frees it).
    const Raster* Add(const std::string& name, SDL_Surface* surface);
    const Raster* Add(const std::string& name, SDL_Surface* surface, const Look& look);
    // A raster's pixels made ahead, to be written in place on any thread: the
    // texture's own (locked) where the renderer keeps them in memory, else a
    // surface. Adopt makes it a raster (or frees it).
    struct Home {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        uint32_t* pixels = nullptr;
        int pitch = 0;  // in pixels
    };
    Home MakeHome(int width, int height);
    Home LockedTexture(int width, int height);  // none when the renderer can't
    const Raster* Adopt(const std::string& name, Home home, const Look& look);
    const Raster* Enter(const std::string& name, Raster r, const Look& look);
    void Evict();
    void Free(Raster& r);
    size_t CostOf(const Raster& r) const;

    // Sizes asked for lately, to tell a size that holds from one in motion.
    struct Asked {
        int width, height;
        uint64_t frame;
        int streak;
    };
    bool Steady(const std::string& name, int width, int height);
    const Raster* Nearest(std::vector<Raster>& list, int width, int height);

    SDL_Renderer* renderer_;
    bool keepPixels_ = false;  // the software renderer: rasters keep their pixels
    std::string assetsDir_;
    std::unordered_map<std::string, std::vector<Asked>> asked_;
    std::unordered_map<std::string, Source> sources_;
    std::unordered_map<std::string, std::vector<Raster>> rasters_;
    struct CpuPicture {
        std::string name;
        Pixels pixels;
        uint64_t lastUsed = 0;
    };
    std::list<CpuPicture> cpu_;  // stable addresses: several are used at once
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    double spent_ = 0;  // seconds spent rasterising this frame
    int rasterisations_ = 0;
    bool sideBySide_ = true;
    int madeSideBySide_ = 0;
    int standIns_ = 0;
    uint64_t generation_ = 0;
    std::unique_ptr<RasterCache> cache_;
};

}  // namespace pz
