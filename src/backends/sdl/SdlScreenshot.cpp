#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "backends/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"

// PNG screenshots of the last frame shown.
namespace pz {

namespace {

// An SDL stream that writes into a string; SDL has no growing memory stream.
struct MemorySink {
    std::string* bytes;
    size_t pos = 0;
};

bool EncodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    MemorySink sink{&out};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return Sint64(static_cast<MemorySink*>(c->hidden.unknown.data1)->bytes->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto* m = static_cast<MemorySink*>(c->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(m->pos) : Sint64(m->bytes->size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        m->pos = size_t(base + offset);
        return Sint64(m->pos);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t num) -> size_t {
        auto* m = static_cast<MemorySink*>(c->hidden.unknown.data1);
        size_t n = size * num;
        if (m->bytes->size() < m->pos + n) m->bytes->resize(m->pos + n);
        m->bytes->replace(m->pos, n, static_cast<const char*>(data), n);
        m->pos += n;
        return num;
    };
    rw->close = [](SDL_RWops* c) -> int { SDL_FreeRW(c); return 0; };
    return IMG_SavePNG_RW(surface, rw, /*freedst=*/1) == 0;
}

}  // namespace

bool SdlWindow::SaveScreenshot(const std::string& path) {
    Pixels px;
    if (!ReadCanvas(px)) {
        Debug::LogWarning("no screenshot written to '" + path + "': no frame has been drawn");
        return false;
    }
    for (auto& p : px.argb) p |= 0xff000000u;  // the screen has no see-through parts
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.argb.data(), px.width, px.height, 32, px.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Debug::LogWarning("no screenshot written to '" + path + "': " + SDL_GetError());
        return false;
    }
    // Encoded to memory first, then written through the one safe writer, so a
    // link, FIFO or device at the target is refused instead of written through.
    std::string png;
    bool ok = EncodePng(s, png);
    std::string why = ok ? "" : IMG_GetError();
    SDL_FreeSurface(s);
    if (ok) ok = Files::WriteAllTextAtomic(path, png, why);
    if (!ok) Debug::LogWarning("no screenshot written to '" + path + "': " + why);
    return ok;
}

}  // namespace pz
