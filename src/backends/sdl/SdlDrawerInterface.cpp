#include "backends/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/DrawerShared.h"
#include "backends/sdl/SdlPictures.h"
#include "backends/sdl/SdlText.h"
#include "backends/sdl/UniformBlend.h"

// The interface: images, labels and text fields of every canvas, clipped
// to their scrolled lists' viewports, in draw order over the scene.
namespace pz {

namespace {

// A canvas rectangle (origin in the middle, y up) in whole target pixels.
SDL_Rect TargetRect(const Rect& canvas, float scale) {
    int left = int(std::lround((canvas.center.x - canvas.size.x * 0.5f + kDrawCanvasW * 0.5f) * scale));
    int right = int(std::lround((canvas.center.x + canvas.size.x * 0.5f + kDrawCanvasW * 0.5f) * scale));
    int top = int(std::lround((kDrawCanvasH * 0.5f - canvas.center.y - canvas.size.y * 0.5f) * scale));
    int bottom = int(std::lround((kDrawCanvasH * 0.5f - canvas.center.y + canvas.size.y * 0.5f) * scale));
    return {left, top, right - left, bottom - top};
}

}  // namespace

// The clip is set only when it changes, and taken off for whatever comes next.
bool SdlDrawer::ClipTo(Vector2 center, Vector2 size) {
    SDL_Rect r = TargetRect({center, size}, view_.scale);
    if (r.w <= 0 || r.h <= 0) return false;
    if (!clipping_ || !SDL_RectEquals(&r, &clip_)) SDL_RenderSetClipRect(renderer_, &r);
    clipping_ = true;
    clip_ = r;
    return true;
}

void SdlDrawer::Unclip() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
}

PixelRect SdlDrawer::BoxOf(const UiItem& g) const {
    float s = view_.scale;
    return {(g.center.x - g.size.x * 0.5f + kDrawCanvasW * 0.5f) * s, (kDrawCanvasH * 0.5f - g.center.y - g.size.y * 0.5f) * s,
            g.size.x * s, g.size.y * s};
}

PixelRect SdlDrawer::PictureBox(const UiItem& img, PixelRect box) {
    float nw, nh;
    if (img.preserveAspect && pictures_.NaturalSize(img.picture, nw, nh) && nh > 0) box = FitInside(box, nw / nh);
    return box;
}

void SdlDrawer::DrawGraphic(const UiItem& g) {
    PixelRect box = BoxOf(g);
    if (g.kind == UiItem::Kind::Image) {
        DrawImage(g, box, g.angle, FlipOf(g.flipX, g.flipY), g.color);
    } else if (g.kind == UiItem::Kind::Label) {
        Vector2 c{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
        DrawLabel(g, c, g.scale, g.angle, g.color);
    }
    if (g.field) DrawField(g, box);
}

void SdlDrawer::DrawImage(const UiItem& img, PixelRect box, float angle, SDL_RendererFlip flip, Color color) {
    if (color.a <= 0 || box.w < 0.5f || box.h < 0.5f) return;
    Picture pic{white_, 4, 4, {0, 0, 4, 4}, 0xffffffffu};
    if (!img.picture.empty()) {
        box = PictureBox(img, box);
        const SdlPictures::Raster* r = pictures_.Get(img.picture, int(std::lround(box.w)), int(std::lround(box.h)));
        if (!r) return;
        pic = {r->texture, r->width, r->height, r->solid, r->uniform, r->pixels};
        // In memory a tinted copy is far cheaper than tinting every frame. A
        // plain picture needs none: its colour is tinted as the copy would be
        // and filled in as a picture of its own, untinted.
        if (software_ && r->uniform && canvas_ && Upright(angle) && flip == SDL_FLIP_NONE) {
            pic.uniform = ModulateColour(*r->uniform, ToRgba8(color));
            color = Color::white();
        } else if (software_ && ToRgba8(color) != Rgba8{} && Upright(angle) && flip == SDL_FLIP_NONE) {
            Rgba8 tint = ToRgba8(color);
            const SDL_Surface* tinted = nullptr;
            if (SDL_Texture* t = tints_.Get(img.picture, r->texture, r->width, r->height, tint, frame_,
                                            r->pixels ? &tinted : nullptr)) {
                pic.texture = t;
                pic.pixels = tinted;
                if (tint.a != 255) pic.solid = {};
                color = Color::white();
            }
        }
    }
    SDL_FPoint pivot{box.w * 0.5f, box.h * 0.5f};
    if (img.filled) {
        FilledPart part = FillFromLeft(pic.width, pic.height, box, img.fill);
        if (!part.visible) return;
        SDL_Rect src{0, 0, std::max(1, int(std::lround(part.source.w))), pic.height};
        // Whole picture pixels on both sides, so a picture drawn at its own size is copied 1:1.
        part.destination.w = float(src.w) * box.w / float(pic.width);
        Blit(pic, &src, part.destination, angle, pivot, flip, color);
        return;
    }
    Blit(pic, nullptr, box, angle, pivot, flip, color);
}

void SdlDrawer::DrawLabel(const UiItem& txt, Vector2 center, Vector2 scale, float angle, Color tint) {
    if (txt.text.empty() || txt.textColor.a <= 0) return;
    float s = view_.scale;
    SdlText::Label label;
    label.text = txt.text;
    label.pixelSize = std::max(1, int(std::lround(float(txt.fontSize) * s)));
    label.bold = txt.bold;
    label.richText = txt.rich;
    label.color = ToRgba8(txt.textColor);
    label.boxWidth = std::max(1, int(std::lround(txt.boxWidth * s)));
    label.alignment = txt.alignment;
    const SdlText::Rendered* r = text_.Get(label);
    if (!r) return;
    float w = float(r->width) * scale.x, h = float(r->height) * scale.y;
    PixelRect d{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    Color c{tint.r, tint.g, tint.b, tint.a * txt.textColor.a};
    Blit({r->texture, r->width, r->height, {}, {}}, nullptr, d, angle, {w * 0.5f, h * 0.5f}, SDL_FLIP_NONE, c);
}

void SdlDrawer::DrawField(const UiItem& field, PixelRect box) {
    float s = view_.scale;
    bool empty = field.fieldEmpty;
    SdlText::Label label;
    label.text = field.fieldText;
    label.pixelSize = std::max(1, int(std::lround(std::clamp(box.h / s * 0.45f, 20.0f, 44.0f) * s)));
    label.richText = false;  // what the player types is never markup
    label.color = empty ? Rgba8{138, 122, 112, 255} : Rgba8{0x5b, 0x3a, 0x29, 255};
    label.boxWidth = 0;
    label.alignment = Text::Align::Left;
    // Clear of a pill's round ends, not only of its edge.
    float pad = std::max(16 * s, box.h * 0.45f), avail = std::max(0.0f, box.w - 2 * pad);
    float cy = box.y + box.h * 0.5f;
    float shown = 0;
    if (const SdlText::Rendered* r = text_.Get(label)) {
        // A long entry shows its end, where the caret is.
        int visible = std::min(r->width, int(avail));
        SDL_Rect src{r->width - visible, 0, visible, r->height};
        PixelRect d{box.x + pad, cy - float(r->height) * 0.5f, float(visible), float(r->height)};
        Blit({r->texture, r->width, r->height, {}, {}}, &src, d, 0, {0, 0}, SDL_FLIP_NONE, {1, 1, 1, empty ? 0.7f : 1.0f});
        if (!empty) shown = float(visible);
    }
    if (field.caret) {
        float ch = float(label.pixelSize) * 1.1f;
        Blit({white_, 4, 4, {0, 0, 4, 4}, 0xffffffffu}, nullptr, {box.x + pad + shown + 1, cy - ch * 0.5f, std::max(2.0f, 3 * s), ch},
             0, {0, 0}, SDL_FLIP_NONE, {0x5b / 255.0f, 0x3a / 255.0f, 0x29 / 255.0f, 1});
    }
}

}  // namespace pz
