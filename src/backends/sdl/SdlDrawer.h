#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/draw/DrawList.h"
#include "backends/draw/DrawListPainter.h"
#include "backends/draw/DrawMath.h"
#include "backends/draw/MaskCompositor.h"
#include "backends/sdl/SolidRegion.h"
#include "backends/sdl/TintCache.h"
#include "platform/core/Object.h"
#include "platform/scene/Animation.h"
#include "platform/scene/Rendering.h"
#include "platform/scene/UI.h"

namespace pz {

class Engine;
class GameObject;
class InputField;
class SdlPictures;
class SdlText;

// Draws one frame of the engine into the renderer's current target: the
// frame's draw list (the scene's sprites, meshes and particles through the
// main camera, then every canvas on top). Drawing in memory, a frame whose
// list is the same as the one drawn before is not drawn again: the canvas
// still holds it.
class SdlDrawer final : public DrawListPainter {
public:
    // `software`: the renderer draws in memory, where smooth turning is slow.
    SdlDrawer(SDL_Renderer* renderer, SdlPictures& pictures, SdlText& text, bool software = false);
    ~SdlDrawer() override;
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // `scale`: target pixels per canvas pixel. `canvas`: the pixels the
    // renderer draws into, when they are in memory and ours to touch; a
    // plain or evenly see-through rectangle is then filled there directly,
    // and a frame like the last one drawn there is left as it is.
    void Draw(Engine& engine, float scale, SDL_Surface* canvas = nullptr);
    // Frees the textures made here (the renderer lost them).
    void Clear();
    // Off: every picture goes through SDL's own copy and blend, as a yardstick
    // for the drawer's own loops (tests compare the two frames).
    void SetOwnCopies(bool on) {
        ownCopies_ = on;
        Invalidate();
    }
    // Off: every frame is drawn whole, still or not (the benchmarks' drawn frames).
    void SetSkipStill(bool on) { skipStill_ = on; }
    // The canvas's pixels are no longer the last frame drawn: the next is drawn whole.
    void Invalidate() { settled_ = false; }
    // Frames drawn and frames left as they were, since the drawer was made.
    uint64_t framesDrawn() const { return drawn_; }
    uint64_t framesKept() const { return kept_; }

private:
    struct View {
        float pixelsPerUnit = 1;  // canvas pixels per scene unit
        Vector2 camera;
        float scale = 1;          // target pixels per canvas pixel
        Vector2 ToTarget(Vector3 world) const;
    };
    struct MaskedSprite {
        Ref<SpriteRenderer> renderer;
        std::string signature;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t seen = 0;
    };

    // Whether this frame's list may be left as the canvas already holds it.
    bool Still(float scale) const;
    // A scene item's size in target pixels; false when too small to draw.
    bool PixelSize(const SceneItem& item, int& width, int& height) const;
    // An interface graphic's box in target pixels, and its picture's within it.
    PixelRect BoxOf(const UiItem& g) const;
    PixelRect PictureBox(const UiItem& img, PixelRect box);
    void PrepareNewPictures();
    void DrawSprite(const SceneItem& sr) override;
    void DrawMasked(const SceneItem& sr, Vector2 center, int w, int h, float angle, bool flipX, bool flipY);
    void DrawMesh(const SceneItem& mr) override;
    void DrawParticles(const SceneItem& ps) override;
    bool ClipTo(Vector2 center, Vector2 size) override;
    void Unclip() override;
    void DrawGraphic(const UiItem& g) override;
    void DrawImage(const UiItem& img, PixelRect box, float angle, SDL_RendererFlip flip, Color color);
    void DrawLabel(const UiItem& text, Vector2 center, Vector2 scale, float angle, Color tint);
    void DrawField(const UiItem& field, PixelRect box);
    // A texture with what is known of its opacity.
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        PixelBox solid;  // fully opaque inside
        std::optional<uint32_t> uniform;  // every pixel this colour
        const SDL_Surface* pixels = nullptr;  // its own pixels, when the drawer may copy them itself
        bool opaque() const { return solid.w == width && solid.h == height && width > 0; }
    };
    // Fills `r` with a plain picture's colour tinted by `tint`, as SDL would
    // have drawn the picture; false when it can't (nothing in memory to fill).
    bool FillUniform(uint32_t colour, const SDL_Rect& r, Rgba8 tint);
    // Copies or blends an untinted picture drawn at its own size straight into
    // the canvas, as SDL would have; false when it can't.
    bool CopyOwn(const Picture& picture, const SDL_Rect* source, const SDL_Rect& r);
    // Where drawing in memory may go this frame (the canvas, within the clip); false: nowhere of ours.
    bool OwnTarget(SDL_Rect& area);
    void Blit(const Picture& picture, const SDL_Rect* source, PixelRect dest, float angle, SDL_FPoint pivot,
              SDL_RendererFlip flip, Color color);
    SDL_Texture* MakeTexture(const Pixels& px);
    void ClearIfPending();
    // A turned picture drawn at the same place and angle as the frame before:
    // SDL's turning of it kept and blended by our loop; false: SDL draws it.
    bool DrawTurned(const Picture& picture, const SDL_Rect* source, const SDL_FRect& r, float angle, SDL_FPoint pivot,
                    SDL_RendererFlip flip);
    void SweepTurned();

    SDL_Renderer* renderer_;
    bool software_;
    bool ownCopies_ = true;
    bool clearPending_ = false;  // the canvas's clear, put off until something is drawn
    uint32_t clearColour_ = 0;
    SDL_Surface* canvas_ = nullptr;  // this frame's, when it is in memory
    SdlPictures& pictures_;
    SdlText& text_;
    View view_;
    uint64_t frame_ = 0;
    DrawList list_;
    bool clipping_ = false;
    SDL_Rect clip_{};
    // The last frame drawn into the canvas in memory, for telling a still frame.
    bool skipStill_ = true;
    bool settled_ = false;  // every picture of it drawn as it will stay
    float drawnScale_ = 0;
    const SDL_Surface* drawnCanvas_ = nullptr;
    int drawnW_ = 0, drawnH_ = 0;
    uint64_t drawnPictures_ = 0;  // the pictures' generation it was drawn with
    uint64_t drawn_ = 0, kept_ = 0;
    std::unordered_map<const SpriteRenderer*, MaskedSprite> masked_;
    struct Turned {
        SDL_Surface* pixels = nullptr;  // SDL's turning, in a box at (x, y)
        int x = 0, y = 0;
        uint64_t seen = 0;
    };
    std::unordered_map<std::string, Turned> turned_;
    SDL_Texture* white_ = nullptr;  // plain rectangles, tinted
    SDL_Texture* dot_ = nullptr;    // particles without a picture
    TintCache tints_{renderer_};    // tinted pictures, for the software renderer
    std::string signature_;
};

}  // namespace pz
