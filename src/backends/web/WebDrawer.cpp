/*
 * Draws a frame on the page's canvas from a collected list of scene and interface items. Draw
 * stores the frame's camera and scale first, because the scene methods convert world positions and
 * sizes with them; interface items are already in canvas units and only have their origin moved.
 * Masked sprites and text are built up in several page calls that must end with a draw call.
 * Between frames the object keeps the pictures' natural sizes, and it remembers the current clip
 * to avoid repeated calls.
 */
#include "backends/web/WebDrawer.h"

#include <algorithm>
#include <cmath>

#include "backends/draw/Markup.h"
#include "backends/draw/MaskCompositor.h"
#include "backends/draw/SvgSizing.h"
#include "backends/draw/TextLayout.h"
#include "backends/web/WebPage.h"
#include "platform/core/Engine.h"
#include "platform/data/Files.h"
#include "platform/scene/Camera.h"

namespace pz {

namespace {

constexpr float kCanvasW = float(Screen::width), kCanvasH = float(Screen::height);

// A canvas rectangle (origin in the middle, y up) in whole canvas pixels from the top left.
void CanvasRect(const Rect& r, int& x, int& y, int& w, int& h) {
    // Edges are rounded, not the size, so rectangles that share an edge still meet: edges at 10.4
    // and 20.6 become 10 and 21, 11 wide, though the width of 10.2 alone would round to 10.
    int left = int(std::lround(r.center.x - r.size.x * 0.5f + kCanvasW * 0.5f));
    int right = int(std::lround(r.center.x + r.size.x * 0.5f + kCanvasW * 0.5f));
    int top = int(std::lround(kCanvasH * 0.5f - r.center.y - r.size.y * 0.5f));
    int bottom = int(std::lround(kCanvasH * 0.5f - r.center.y + r.size.y * 0.5f));
    x = left, y = top, w = right - left, h = bottom - top;
}

void Picture(const std::string& name, PixelRect d, float shown, float angle, bool flipX, bool flipY, Rgba8 c) {
    pizza_canvas_image(name.data(), name.size(), d.x, d.y, d.w, d.h, shown, angle, flipX, flipY, c.r, c.g, c.b, c.a);
}

}  // namespace

// World y points up and canvas y down, with the camera in the middle. At 100 pixels per unit, a
// point one unit above the camera lands 100 pixels above the canvas centre.
Vector2 WebDrawer::ToCanvas(Vector3 w) const {
    float sx = (w.x - camera_.x) * pixelsPerUnit_ + kCanvasW * 0.5f;
    float sy = (w.y - camera_.y) * pixelsPerUnit_ + kCanvasH * 0.5f;
    return {sx, kCanvasH - sy};
}

bool WebDrawer::NaturalSize(const std::string& name, float& w, float& h) {
    auto it = natural_.find(name);
    if (it == natural_.end()) {
        Vector2 size{0, 0};
        std::string text, error, base = Files::Join(assetsDir_, name);
        if (Files::Exists(base + ".svg") && Files::ReadAllText(base + ".svg", text, error))
            ReadSvgSize(text, size.x, size.y);
        // A picture that is missing or has no readable size is stored as 0×0, so its file is
        // looked for once and later calls return false straight from the map.
        it = natural_.emplace(name, size).first;
    }
    w = it->second.x, h = it->second.y;
    return w > 0 && h > 0;
}

void WebDrawer::Draw(Engine& engine) {
    list_.Collect(engine, engine.clocks().deltaTime);
    const DrawView& view = list_.view();
    // Must be set before Paint: ToCanvas and the size sums of sprites, masks, meshes and particles
    // use these two values.
    pixelsPerUnit_ = view.pixelsPerUnit;
    camera_ = view.camera;
    Rgba8 bg = ToRgba8(view.background);
    pizza_canvas_clear(bg.r, bg.g, bg.b);
    Paint(list_);
}

// ------------------------------------------------------------------ scene

void WebDrawer::DrawSprite(const SceneItem& sr) {
    Vector3 ls = sr.lossyScale;
    float w = sr.size.x * std::fabs(ls.x) * pixelsPerUnit_, h = sr.size.y * std::fabs(ls.y) * pixelsPerUnit_;
    if (w < 0.5f || h < 0.5f || sr.color.a <= 0) return;
    Vector2 c = ToCanvas(sr.position);
    float angle = sr.angle;
    // A negative x scale mirrors the picture, so together with flipX the two cancel out.
    bool flipX = sr.flipX != (ls.x < 0), flipY = ls.y < 0;
    // Both sizes are at least 0.5 here, so they round to 1 or more. The box is then laid around
    // the unrounded centre: 10.6 wide becomes 11, starting 5.5 left of it.
    int nw = int(std::lround(w)), nh = int(std::lround(h));
    if (sr.mask != MaskInteraction::None) {
        DrawMasked(sr, c, nw, nh, angle, flipX, flipY);
        return;
    }
    PixelRect d{c.x - float(nw) * 0.5f, c.y - float(nh) * 0.5f, float(nw), float(nh)};
    Picture(sr.picture, d, 1, angle, flipX, flipY, ToRgba8(sr.color));
}

// The page calls go in a fixed order: begin with the sprite's picture and size, add each mask's
// shape, then draw the result at the sprite's place. w and h are the rounded pixel sizes from
// DrawSprite.
void WebDrawer::DrawMasked(const SceneItem& sr, Vector2 c, int w, int h, float angle, bool flipX, bool flipY) {
    Affine2 selfToSpace = RasterToSpace(sr.placement, w, h), spaceToSelf;
    bool invertible = selfToSpace.Inverse(spaceToSelf);
    const std::string& name = sr.picture;
    pizza_mask_begin(name.data(), name.size(), w, h, sr.mask == MaskInteraction::VisibleInsideMask);
    for (const MaskItem& m : list_.masks()) {
        Vector3 ml = m.lossyScale;
        // Masks have no half-pixel cut-off as sprites do, so a tiny one is raised to one pixel
        // instead of reaching the page with size 0.
        int mw = std::max(1, int(std::lround(m.size.x * std::fabs(ml.x) * pixelsPerUnit_)));
        int mh = std::max(1, int(std::lround(m.size.y * std::fabs(ml.y) * pixelsPerUnit_)));
        Affine2 rel = RasterToSpace(m.placement, mw, mh);
        // Leads from the mask's pixels through the common space into the sprite's own pixels, so
        // the shape is placed relative to the unrotated sprite; the sprite's angle and flips are
        // applied once, in the final draw.
        if (invertible) rel = rel.Then(spaceToSelf);
        pizza_mask_shape(m.picture.data(), m.picture.size(), mw, mh, rel.a, rel.b, rel.c, rel.d, rel.tx, rel.ty);
    }
    Rgba8 col = ToRgba8(sr.color);
    pizza_mask_draw(c.x - float(w) * 0.5f, c.y - float(h) * 0.5f, float(w), float(h), angle, flipX, flipY, col.r, col.g,
                    col.b, col.a);
}

void WebDrawer::DrawMesh(const SceneItem& mr) {
    Vector3 ls = mr.lossyScale;
    float w = mr.size.x * std::fabs(ls.x) * pixelsPerUnit_, h = mr.size.y * std::fabs(ls.y) * pixelsPerUnit_;
    if (w < 0.5f || h < 0.5f) return;
    int nw = int(std::lround(w)), nh = int(std::lround(h));
    Vector2 c = ToCanvas(mr.position);
    PixelRect d{c.x - float(nw) * 0.5f, c.y - float(nh) * 0.5f, float(nw), float(nh)};
    // The item's colour and mask setting play no part here, unlike in DrawSprite.
    Picture(mr.picture, d, 1, mr.angle, ls.x < 0, ls.y < 0, Rgba8{});
}

void WebDrawer::DrawParticles(const SceneItem& ps) {
    for (const DrawParticle& p : ps.particles) {
        Vector2 c = ToCanvas({p.position.x, p.position.y, 0});
        float s = p.size * pixelsPerUnit_;
        Color col = ps.color;
        // The opacities multiply: a colour at 0.5 and a particle at 0.5 give 0.25. The test below
        // is on the converted byte, so particles too faint to reach 1 are skipped as well.
        col.a *= p.opacity;
        Rgba8 m = ToRgba8(col);
        if (m.a == 0) continue;
        if (!ps.picture.empty()) Picture(ps.picture, {c.x - s * 0.5f, c.y - s * 0.5f, s, s}, 1, 0, false, false, m);
        else pizza_canvas_dot(c.x, c.y, s, m.r, m.g, m.b, m.a);
    }
}

// ------------------------------------------------------------------ interface

// The clip is set only when it changes.
bool WebDrawer::ClipTo(Vector2 center, Vector2 size) {
    int x, y, w, h;
    CanvasRect({center, size}, x, y, w, h);
    // An empty clip returns false and leaves the page's clip as it was, so the caller has to skip
    // the drawing itself.
    if (w <= 0 || h <= 0) return false;
    if (!clipping_ || x != clipX_ || y != clipY_ || w != clipW_ || h != clipH_) pizza_canvas_clip(x, y, w, h);
    clipping_ = true;
    clipX_ = x, clipY_ = y, clipW_ = w, clipH_ = h;
    return true;
}

void WebDrawer::Unclip() {
    pizza_canvas_unclip();
    // Forgetting the clip makes the next ClipTo send its rectangle even if it equals the last one.
    clipping_ = false;
}

void WebDrawer::DrawGraphic(const UiItem& g) {
    Vector2 center = g.center, size = g.size;
    PixelRect box{center.x - size.x * 0.5f + kCanvasW * 0.5f, kCanvasH * 0.5f - center.y - size.y * 0.5f, size.x, size.y};
    if (g.kind == UiItem::Kind::Image) {
        DrawImage(g, box, g.angle, g.flipX, g.flipY, g.color);
    } else if (g.kind == UiItem::Kind::Label) {
        Vector2 c{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
        DrawLabel(g, c, g.scale, g.angle, g.color);
    }
    // Comes after the graphic so that the entry's text and caret lie on top of it.
    if (g.field) DrawField(g, box);
}

void WebDrawer::DrawImage(const UiItem& img, PixelRect box, float angle, bool flipX, bool flipY, Color color) {
    if (color.a <= 0 || box.w < 0.5f || box.h < 0.5f) return;
    Rgba8 c = ToRgba8(color);
    float shown = img.filled ? std::clamp(img.fill, 0.0f, 1.0f) : 1.0f;
    if (shown <= 0) return;
    if (img.picture.empty()) {
        pizza_canvas_rect(box.x, box.y, box.w, box.h, shown, angle, c.r, c.g, c.b, c.a);
        return;
    }
    float nw, nh;
    // Without a known natural size the picture fills the whole box.
    if (img.preserveAspect && NaturalSize(img.picture, nw, nh)) box = FitInside(box, nw / nh);
    Picture(img.picture, box, shown, angle, flipX, flipY, c);
}

// Breaks the text into lines and hands the pieces to the page, which holds them until
// pizza_text_draw. Callers must make that call after a false return too, or the pieces would be
// left for the next label. A boxWidth of 0 makes the result as wide as its widest line.
bool WebDrawer::LayLabel(const std::string& text, int px, bool bold, bool rich, Rgba8 color, int boxWidth,
                         Text::Align align, int& width, int& height) {
    px = std::clamp(px, 4, 512);
    std::vector<TextRun> runs;
    if (rich) runs = ParseColorMarkup(text);
    else runs.push_back({text, false, {}});
    MeasureText measure = [px, bold](const std::string& s) {
        return s.empty() ? 0 : int(pizza_text_measure(s.data(), s.size(), px, bold));
    };
    auto lines = LayoutText(runs, boxWidth, measure);
    int widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    const int kMaxSide = 4096;
    width = std::min(kMaxSide, boxWidth > 0 ? boxWidth : widest);
    int skip = std::max(1, int(pizza_text_line_height(px, bold)));
    // Lines past the height limit are dropped: with 50 pixels a line, 4096 / 50 keeps the first
    // 81.
    if (int(lines.size()) * skip > kMaxSide) lines.resize(size_t(std::max(1, kMaxSide / skip)));
    height = std::max(1, int(lines.size())) * skip;
    if (width <= 0 || widest <= 0) return false;
    for (size_t li = 0; li < lines.size(); ++li) {
        const LayoutLine& line = lines[li];
        float slack = float(width - line.width);
        int x0 = align == Text::Align::Left ? 0 : align == Text::Align::Right ? int(slack) : int(slack * 0.5f);
        for (const LayoutPiece& p : line.pieces) {
            const TextRun& run = runs[p.run];
            // The base colour is laid fully opaque because DrawLabel applies the text's opacity
            // when it draws; using it here as well would count it twice. Runs with a colour of
            // their own keep that colour's alpha.
            Rgba8 c = run.hasColor ? ToRgba8(run.color) : Rgba8{color.r, color.g, color.b, 255};
            pizza_text_piece(p.text.data(), p.text.size(), x0 + p.x, int(li) * skip, px, bold, c.r, c.g, c.b, c.a);
        }
    }
    return true;
}

void WebDrawer::DrawLabel(const UiItem& txt, Vector2 center, Vector2 scale, float angle, Color tint) {
    if (txt.text.empty() || txt.textColor.a <= 0) return;
    int w = 0, h = 0;
    int px = std::max(1, int(std::lround(float(txt.fontSize))));
    int box = std::max(1, int(std::lround(txt.boxWidth)));
    if (!LayLabel(txt.text, px, txt.bold, txt.rich, ToRgba8(txt.textColor), box, txt.alignment, w, h)) {
        pizza_text_draw(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  // drops the pieces
        return;
    }
    Rgba8 c = ToRgba8(Color{tint.r, tint.g, tint.b, tint.a * txt.textColor.a});
    pizza_text_draw(float(w), float(h), center.x, center.y, scale.x, scale.y, angle, 0, c.r, c.g, c.b, c.a);
}

void WebDrawer::DrawField(const UiItem& field, PixelRect box) {
    bool empty = field.fieldEmpty;
    const std::string& text = field.fieldText;
    // The text takes 45% of the box's height within 20 to 44 pixels: a box 60 high gives 27.
    int px = std::max(1, int(std::lround(std::clamp(box.h * 0.45f, 20.0f, 44.0f))));
    Rgba8 color = empty ? Rgba8{138, 122, 112, 255} : Rgba8{0x5b, 0x3a, 0x29, 255};
    float pad = 16, avail = std::max(0.0f, box.w - 2 * pad);
    float cy = box.y + box.h * 0.5f;
    // Stays 0 for an empty field, so the caret stands at the start, before the fainter text.
    float shown = 0;
    int w = 0, h = 0;
    if (LayLabel(text, px, false, false, color, 0, Text::Align::Left, w, h)) {
        // A long entry shows its end, where the caret is.
        float visible = std::min(float(w), avail);
        float left = box.x + pad + visible * 0.5f - float(w) * 0.5f + (float(w) - visible);
        // Moves the text left by the part that doesn't fit. In a box 200 wide, avail is 168; text
        // 300 wide starts 132 left of the padding, so its end meets the right padding.
        left = box.x + pad - (float(w) - visible);
        pizza_text_draw(float(w), float(h), left + float(w) * 0.5f, cy, 1, 1, 0, box.x + pad, 255, 255, 255,
                        empty ? 178 : 255);
        if (!empty) shown = visible;
    } else {
        pizza_text_draw(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    if (field.caret) {
        float ch = float(px) * 1.1f;
        pizza_canvas_rect(box.x + pad + shown + 1, cy - ch * 0.5f, 3, ch, 1, 0, 0x5b, 0x3a, 0x29, 255);
    }
}

}  // namespace pz
