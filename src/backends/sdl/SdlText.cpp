/*
 * Turns labels into textures and keeps them for later frames. Get() builds a key from the fields
 * that change a label's picture and looks it up; on a miss it makes room with Evict(), has Draw()
 * lay out and paint the text on a surface, and uploads that as a texture. Draw() and Measure()
 * both take their font from FontFor(), so measured and drawn widths agree. The frame counter moved
 * on by BeginFrame() is what lets entries age: without it nothing could be evicted.
 */
#include "backends/sdl/SdlText.h"

#include <algorithm>
#include <vector>

#include "backends/draw/Markup.h"
#include "backends/draw/TextLayout.h"
#include "platform/core/Log.h"

namespace pz {

// ready_ stays false when there is no font file or the library fails. FontFor() then returns null
// and Get() stops early, so the rest of the game runs without text.
SdlText::SdlText(SDL_Renderer* renderer, FontFiles fonts) : renderer_(renderer), files_(std::move(fonts)) {
    if (files_.regular.empty()) {
        Debug::LogWarning("no font found (install fonts-dejavu-core or set PIZZA_FONT): text is not drawn");
        warned_ = true;
        return;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Debug::LogWarning(std::string("the font library did not start: ") + TTF_GetError() + ": text is not drawn");
        warned_ = true;
        return;
    }
    ready_ = true;
}

// The order matters: fonts must be closed while the font library is still up, and the textures
// must go while their renderer is still alive.
SdlText::~SdlText() {
    Clear();
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ready_) TTF_Quit();
}

void SdlText::Clear() {
    for (auto& [k, r] : cache_) SDL_DestroyTexture(r.texture);
    cache_.clear();
}

// Sizes are clamped before the lookup, so requests for 512 and 600 pixels share one font. The font
// stays owned by fonts_, so callers must not close it.
TTF_Font* SdlText::FontFor(int px, bool bold) {
    if (!ready_) return nullptr;
    px = std::clamp(px, 4, 512);
    auto key = std::make_pair(px, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = bold && !files_.bold.empty() ? files_.bold : files_.regular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
        if (!warned_) Debug::LogWarning("font '" + path + "' could not be opened: " + TTF_GetError() + ": text is not drawn");
        warned_ = true;
    } else if (bold && files_.bold.empty()) {
        // With no bold file the regular one was opened, and the library thickens it instead.
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    // A failed open is stored as null too, so the file is not tried again for each label.
    fonts_[key] = f;
    return f;
}

int SdlText::Measure(const std::string& text, int px, bool bold) {
    TTF_Font* f = FontFor(px, bold);
    int w = 0, h = 0;
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Returns a surface the caller must free, or null when there is nothing to show.
SDL_Surface* SdlText::Draw(const Label& label) {
    TTF_Font* font = FontFor(label.pixelSize, label.bold);
    if (!font) return nullptr;
    std::vector<TextRun> runs;
    if (label.richText) runs = ParseColorMarkup(std::string(label.text));
    else runs.push_back({std::string(label.text), false, {}});
    MeasureText measure = [font](const std::string& s) {
        int w = 0, h = 0;
        return s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0 ? 0 : w;
    };
    auto lines = LayoutText(runs, label.boxWidth, measure);
    int widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    // Bounded, so a runaway label can't ask for a huge picture: what is past the edge is not drawn.
    const int kMaxSide = 4096;
    // A wrapped label keeps its full box width, so alignment has room to work in; an unwrapped one
    // is as wide as its longest line.
    int width = std::min(kMaxSide, label.boxWidth > 0 ? label.boxWidth : widest);
    int skip = std::max(1, TTF_FontLineSkip(font));
    // With a line skip of 43, 100 lines would need 4300 pixels; 4096 / 43 keeps the first 95,
    // which take 4085.
    if (int(lines.size()) * skip > kMaxSide) lines.resize(size_t(std::max(1, kMaxSide / skip)));
    int height = std::max(1, int(lines.size())) * skip;
    if (width <= 0 || widest <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        const LayoutLine& line = lines[li];
        // A line of 200 in a width of 300 has 100 to spare: it starts at 100 when right-aligned
        // and at 50 when centred. A line wider than the picture gives a negative start, and the
        // bounds checks below cut it off.
        float slack = float(width - line.width);
        int x0 = label.alignment == Text::Align::Left ? 0
                 : label.alignment == Text::Align::Right ? int(slack)
                                                         : int(slack * 0.5f);
        for (const LayoutPiece& p : line.pieces) {
            const TextRun& run = runs[p.run];
            // The label's own alpha is replaced by 255 because it is applied when the texture is
            // drawn; using it here would fade the text twice. A colour from markup keeps its
            // alpha.
            Rgba8 c = run.hasColor ? ToRgba8(run.color) : Rgba8{label.color.r, label.color.g, label.color.b, 255};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
            if (!glyphs) continue;
            // The copy loop reads whole 32-bit pixels with alpha in the top byte, so other layouts
            // are converted first.
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                // Keep the stronger pixel where pieces touch, so no edge is cut off.
                int ox = x0 + p.x, oy = int(li) * skip;
                for (int y = 0; y < argb->h; ++y) {
                    int ty = oy + y;
                    if (ty < 0 || ty >= out->h) continue;
                    // Rows are found through the pitch, since a surface row may be longer than its
                    // pixels.
                    auto* src = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
                    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + size_t(ty) * size_t(out->pitch));
                    for (int x = 0; x < argb->w; ++x) {
                        int tx = ox + x;
                        if (tx < 0 || tx >= out->w) continue;
                        uint32_t s = src[x];
                        // Scales the glyph's coverage by the run's alpha, rounded to nearest: 200
                        // with alpha 128 gives (25600 + 127) / 255 = 100.
                        uint32_t a = ((s >> 24) * c.a + 127) / 255;
                        if (a > (dst[tx] >> 24)) dst[tx] = (s & 0x00ffffffu) | (a << 24);
                    }
                }
                if (argb != glyphs) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(glyphs);
        }
    }
    return out;
}

// The pointer stays good for the rest of the frame, unless Clear() is called: Evict() spares
// entries used this frame, and adding to the map does not move them.
const SdlText::Rendered* SdlText::Get(const Label& label) {
    if (label.text.empty() || !ready_) return nullptr;
    key_.clear();
    key_ += std::to_string(label.pixelSize);
    key_ += label.bold ? 'b' : 'r';
    key_ += label.richText ? 'm' : 'p';
    // Alignment is a single character, so the box width may follow it directly. The text comes
    // last because it may hold any of the separators.
    key_ += char('0' + int(label.alignment));
    key_ += std::to_string(label.boxWidth);
    key_ += '#';
    // Alpha is left out of the key, so a label that fades keeps using one texture.
    key_ += char(label.color.r);
    key_ += char(label.color.g);
    key_ += char(label.color.b);
    key_ += '|';
    key_ += label.text;
    auto it = cache_.find(key_);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    Evict();
    Rendered r;
    r.lastUsed = frame_;
    if (SDL_Surface* s = Draw(label)) {
        r.texture = SDL_CreateTextureFromSurface(renderer_, s);
        r.width = s->w;
        r.height = s->h;
        SDL_FreeSurface(s);
        if (r.texture) {
            SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
        }
    }
    // Stored even without a texture, so a label that can't be drawn is not laid out again on the
    // next call.
    auto& slot = cache_[key_];
    slot = r;
    return slot.texture ? &slot : nullptr;
}

void SdlText::Evict() {
    if (cache_.size() < kMaxEntries) return;
    // Drop the older half of the labels that are not on screen this frame.
    std::vector<uint64_t> ages;
    for (auto& [k, r] : cache_)
        if (r.lastUsed < frame_) ages.push_back(r.lastUsed);
    // When everything was used this frame nothing is dropped, and the cache may grow past
    // kMaxEntries.
    if (ages.empty()) return;
    auto mid = ages.begin() + long(ages.size() / 2);
    std::nth_element(ages.begin(), mid, ages.end());
    // Ages 1, 2, 3 and 4 give a cut of 3, so three entries go. Entries that share the cut's age go
    // together, which can take more than half.
    uint64_t cut = *mid;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.lastUsed <= cut && it->second.lastUsed < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pz
