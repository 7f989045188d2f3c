#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backends/draw/DrawMath.h"
#include "backends/sdl/FontLocator.h"
#include "platform/scene/UI.h"

namespace pz {

// Labels drawn with SDL_ttf: colour markup, wrapping within a width,
// alignment, bold. Each distinct label is drawn once into a texture and kept
// (least recently used ones go when there are many).
class SdlText {
public:
    struct Label {
        std::string_view text;  // not kept: the texture is
        int pixelSize = 36;
        bool bold = false;
        bool richText = true;
        Rgba8 color;          // the label's own colour; its alpha is applied when drawing
        int boxWidth = 0;     // wrap within this many pixels; 0: one line per paragraph
        Text::Align alignment = Text::Align::Center;
    };
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    SdlText(SDL_Renderer* renderer, FontFiles fonts);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    void BeginFrame() { frame_++; }
    // The label's texture; null when there is nothing to draw (empty, or no font).
    const Rendered* Get(const Label& label);
    int Measure(const std::string& text, int pixelSize, bool bold);
    void Clear();
    size_t cachedCount() const { return cache_.size(); }
    static constexpr size_t kMaxEntries = 400;

private:
    TTF_Font* FontFor(int pixelSize, bool bold);
    SDL_Surface* Draw(const Label& label);
    void Evict();

    SDL_Renderer* renderer_;
    FontFiles files_;
    bool ready_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Rendered> cache_;
    std::string key_;  // reused so a cached label costs no allocation
    uint64_t frame_ = 0;
    bool warned_ = false;
};

}  // namespace pz
