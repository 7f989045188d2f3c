#include "backends/web/WebDrawer.h"

#include <algorithm>
#include <cmath>

#include "backends/draw/Markup.h"
#include "backends/draw/MaskCompositor.h"
#include "backends/draw/SvgSizing.h"
#include "backends/draw/TextLayout.h"
#include "backends/web/WebPage.h"
#include "platform/scene/Camera.h"
#include "platform/core/Engine.h"
#include "platform/data/Files.h"
#include "platform/core/GameObject.h"

namespace pz {

namespace {

constexpr float kCanvasW = float(Screen::width), kCanvasH = float(Screen::height);

Placement PlacementOf(const GameObject& g, Vector2 size, bool flipX) {
    Vector3 ls = g.lossyScale();
    Vector3 p = g.position();
    return {{p.x, p.y}, {size.x * ls.x * (flipX ? -1.0f : 1.0f), size.y * ls.y}, g.eulerAngles().z};
}

// A canvas rectangle (origin in the middle, y up) in whole canvas pixels from the top left.
void CanvasRect(const Rect& r, int& x, int& y, int& w, int& h) {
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
        it = natural_.emplace(name, size).first;
    }
    w = it->second.x, h = it->second.y;
    return w > 0 && h > 0;
}

void WebDrawer::Draw(Engine& engine) {
    frame_++;
    pixelsPerUnit_ = 1;
    camera_ = {};
    Camera* cam = Camera::main();
    if (cam) {
        if (cam->orthographicSize > 0) pixelsPerUnit_ = kCanvasH * 0.5f / cam->orthographicSize;
        Vector3 p = cam->gameObject().position();
        camera_ = {p.x, p.y};
    }
    Rgba8 bg = cam ? ToRgba8(cam->backgroundColor) : Rgba8{0, 0, 0, 255};
    pizza_canvas_clear(bg.r, bg.g, bg.b);
    Collect(engine);
    for (const Item& it : items_) {
        switch (it.kind) {
            case Item::Kind::Sprite: DrawSprite(*static_cast<SpriteRenderer*>(it.component)); break;
            case Item::Kind::Mesh: DrawMesh(*static_cast<MeshRenderer*>(it.component)); break;
            case Item::Kind::Particles: DrawParticles(*static_cast<ParticleSystem*>(it.component), engine.clocks().deltaTime); break;
        }
    }
    DrawInterface(engine);
    // A sparkle placed in an interface would vanish behind its pictures.
    for (ParticleSystem* ps : overParticles_) DrawParticles(*ps, engine.clocks().deltaTime);
    std::erase_if(effects_, [&](const auto& kv) { return kv.second.seen != frame_; });
}

void WebDrawer::Collect(Engine& engine) {
    items_.clear();
    masks_.clear();
    overParticles_.clear();
    size_t seq = 0;
    for (Scene* scene : engine.loadedScenes())
        for (auto& root : scene->roots())
            root->Walk([&](GameObject& g) {
                for (auto& c : g.components()) {
                    Component* comp = c.get();
                    if (!comp->enabled() || comp->destroyPending()) continue;
                    if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
                        items_.push_back({Item::Kind::Sprite, sr->sortingOrder, seq++, sr});
                    } else if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
                        items_.push_back({Item::Kind::Mesh, mr->sortingOrder, seq++, mr});
                    } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
                        if (g.GetComponentInParent<Canvas>()) overParticles_.push_back(ps);
                        else items_.push_back({Item::Kind::Particles, ps->sortingOrder, seq++, ps});
                    } else if (auto* m = dynamic_cast<SpriteMask*>(comp)) {
                        masks_.push_back(m);
                    }
                }
            }, false);
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
}

// ------------------------------------------------------------------ scene

void WebDrawer::DrawSprite(const SpriteRenderer& sr) {
    if (!sr.sprite) return;
    const GameObject& g = sr.gameObject();
    Vector3 ls = g.lossyScale();
    float w = sr.size.x * std::fabs(ls.x) * pixelsPerUnit_, h = sr.size.y * std::fabs(ls.y) * pixelsPerUnit_;
    if (w < 0.5f || h < 0.5f || sr.color.a <= 0) return;
    Vector2 c = ToCanvas(g.position());
    float angle = g.eulerAngles().z;
    bool flipX = sr.flipX != (ls.x < 0), flipY = ls.y < 0;
    int nw = int(std::lround(w)), nh = int(std::lround(h));
    if (sr.maskInteraction != MaskInteraction::None) {
        DrawMasked(sr, c, nw, nh, angle, flipX, flipY);
        return;
    }
    PixelRect d{c.x - float(nw) * 0.5f, c.y - float(nh) * 0.5f, float(nw), float(nh)};
    Picture(sr.sprite.name, d, 1, angle, flipX, flipY, ToRgba8(sr.color));
}

void WebDrawer::DrawMasked(const SpriteRenderer& sr, Vector2 c, int w, int h, float angle, bool flipX, bool flipY) {
    const GameObject& g = sr.gameObject();
    Placement self = PlacementOf(g, sr.size, sr.flipX);
    Affine2 selfToSpace = RasterToSpace(self, w, h), spaceToSelf;
    bool invertible = selfToSpace.Inverse(spaceToSelf);
    const std::string& name = sr.sprite.name;
    pizza_mask_begin(name.data(), name.size(), w, h, sr.maskInteraction == MaskInteraction::VisibleInsideMask);
    for (const SpriteMask* m : masks_) {
        const GameObject& mg = m->gameObject();
        Vector3 ml = mg.lossyScale();
        int mw = std::max(1, int(std::lround(m->size.x * std::fabs(ml.x) * pixelsPerUnit_)));
        int mh = std::max(1, int(std::lround(m->size.y * std::fabs(ml.y) * pixelsPerUnit_)));
        Affine2 rel = RasterToSpace(PlacementOf(mg, m->size, false), mw, mh);
        if (invertible) rel = rel.Then(spaceToSelf);
        const std::string& mname = m->sprite.name;
        pizza_mask_shape(mname.data(), mname.size(), mw, mh, rel.a, rel.b, rel.c, rel.d, rel.tx, rel.ty);
    }
    Rgba8 col = ToRgba8(sr.color);
    pizza_mask_draw(c.x - float(w) * 0.5f, c.y - float(h) * 0.5f, float(w), float(h), angle, flipX, flipY, col.r, col.g,
                    col.b, col.a);
}

void WebDrawer::DrawMesh(const MeshRenderer& mr) {
    if (mr.materials.empty()) return;
    auto tex = mr.materials.front().textures.find("_MainTex");
    const GameObject& g = mr.gameObject();
    // A mesh whose picture is not set shows the placeholder rather than nothing.
    const std::string& name = tex != mr.materials.front().textures.end() && tex->second ? tex->second.name
                                                                                        : std::string("art/placeholder");
    Vector3 ls = g.lossyScale();
    float w = mr.size.x * std::fabs(ls.x) * pixelsPerUnit_, h = mr.size.y * std::fabs(ls.y) * pixelsPerUnit_;
    if (w < 0.5f || h < 0.5f) return;
    int nw = int(std::lround(w)), nh = int(std::lround(h));
    Vector2 c = ToCanvas(g.position());
    PixelRect d{c.x - float(nw) * 0.5f, c.y - float(nh) * 0.5f, float(nw), float(nh)};
    Picture(name, d, 1, g.eulerAngles().z, ls.x < 0, ls.y < 0, Rgba8{});
}

void WebDrawer::DrawParticles(ParticleSystem& ps, float dt) {
    Effect& fx = effects_[&ps];
    if (fx.system.get() != &ps) fx = Effect{&ps, ParticleSim(nextSeed_++), 0};
    fx.seen = frame_;
    Vector3 at = ps.gameObject().position();
    fx.sim.Advance(dt, {at.x, at.y}, ParticleSettings::Of(ps), ps.isPlaying(), ps.playSerial());
    for (const Particle& p : fx.sim.particles()) {
        Vector2 c = ToCanvas({p.position.x, p.position.y, 0});
        float s = p.size * pixelsPerUnit_;
        Color col = ps.color;
        col.a *= p.Opacity();
        Rgba8 m = ToRgba8(col);
        if (m.a == 0) continue;
        if (ps.sprite) Picture(ps.sprite.name, {c.x - s * 0.5f, c.y - s * 0.5f, s, s}, 1, 0, false, false, m);
        else pizza_canvas_dot(c.x, c.y, s, m.r, m.g, m.b, m.a);
    }
}

// ------------------------------------------------------------------ interface

void WebDrawer::DrawInterface(Engine& engine) {
    bool clipping = false;
    int cx = 0, cy = 0, cw = 0, ch = 0;
    for (const UIGraphic& u : engine.UIGraphicsInDrawOrder()) {
        if (u.clipped) {
            if (u.clip.empty()) continue;  // nothing of it shows
            int x, y, w, h;
            CanvasRect(u.clip, x, y, w, h);
            if (w <= 0 || h <= 0) continue;
            if (!clipping || x != cx || y != cy || w != cw || h != ch) pizza_canvas_clip(x, y, w, h);
            clipping = true;
            cx = x, cy = y, cw = w, ch = h;
        } else if (clipping) {
            pizza_canvas_unclip();
            clipping = false;
        }
        DrawGraphic(*u.graphic, engine.clocks().unscaledTime);
    }
    if (clipping) pizza_canvas_unclip();
}

void WebDrawer::DrawGraphic(const Graphic& g, double unscaledTime) {
    const GameObject& go = g.gameObject();
    Rect r = g.canvasRect();
    Vector3 ls = go.lossyScale();
    const Button* button = go.GetComponentInParent<Button>();
    const InputField* field = go.GetComponentInParent<InputField>();
    ButtonLook look;
    if (button) look = LookOfButton(button->pressed(), button->interactable);
    else if (field && !field->interactable) look = LookOfButton(false, false);
    Vector2 center = r.center, size = r.size;
    if (button && look.scale != 1) {
        Vector3 bp = button->gameObject().position();
        Vector2 pivot{bp.x, bp.y};
        center = pivot + (center - pivot) * look.scale;
        size = size * look.scale;
    }
    PixelRect box{center.x - size.x * 0.5f + kCanvasW * 0.5f, kCanvasH * 0.5f - center.y - size.y * 0.5f, size.x, size.y};
    float angle = go.eulerAngles().z;
    if (auto* img = dynamic_cast<const pz::Image*>(&g)) {
        DrawImage(*img, box, angle, ls.x < 0, ls.y < 0, Multiply(g.color, look.tint));
    } else if (auto* txt = dynamic_cast<const Text*>(&g)) {
        Vector2 c{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
        DrawLabel(*txt, c, {std::fabs(ls.x) * look.scale, std::fabs(ls.y) * look.scale}, angle, look.tint);
    }
    // A text field draws its own contents over the first graphic of its object.
    if (field && &field->gameObject() == &go && go.GetComponent<Graphic>() == &g) DrawField(*field, box, unscaledTime);
}

void WebDrawer::DrawImage(const pz::Image& img, PixelRect box, float angle, bool flipX, bool flipY, Color color) {
    if (color.a <= 0 || box.w < 0.5f || box.h < 0.5f) return;
    Rgba8 c = ToRgba8(color);
    float shown = img.type == pz::Image::Type::Filled ? std::clamp(img.fillAmount(), 0.0f, 1.0f) : 1.0f;
    if (shown <= 0) return;
    if (!img.sprite) {
        pizza_canvas_rect(box.x, box.y, box.w, box.h, shown, angle, c.r, c.g, c.b, c.a);
        return;
    }
    float nw, nh;
    if (img.preserveAspect && NaturalSize(img.sprite.name, nw, nh)) box = FitInside(box, nw / nh);
    Picture(img.sprite.name, box, shown, angle, flipX, flipY, c);
}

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
    if (int(lines.size()) * skip > kMaxSide) lines.resize(size_t(std::max(1, kMaxSide / skip)));
    height = std::max(1, int(lines.size())) * skip;
    if (width <= 0 || widest <= 0) return false;
    for (size_t li = 0; li < lines.size(); ++li) {
        const LayoutLine& line = lines[li];
        float slack = float(width - line.width);
        int x0 = align == Text::Align::Left ? 0 : align == Text::Align::Right ? int(slack) : int(slack * 0.5f);
        for (const LayoutPiece& p : line.pieces) {
            const TextRun& run = runs[p.run];
            Rgba8 c = run.hasColor ? ToRgba8(run.color) : Rgba8{color.r, color.g, color.b, 255};
            pizza_text_piece(p.text.data(), p.text.size(), x0 + p.x, int(li) * skip, px, bold, c.r, c.g, c.b, c.a);
        }
    }
    return true;
}

void WebDrawer::DrawLabel(const Text& txt, Vector2 center, Vector2 scale, float angle, Color tint) {
    if (txt.text.empty() || txt.color.a <= 0) return;
    int w = 0, h = 0;
    int px = std::max(1, int(std::lround(float(txt.fontSize))));
    int box = std::max(1, int(std::lround(txt.size.x)));
    if (!LayLabel(txt.text, px, txt.bold, txt.richText, ToRgba8(txt.color), box, txt.alignment, w, h)) {
        pizza_text_draw(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);  // drops the pieces
        return;
    }
    Rgba8 c = ToRgba8(Color{tint.r, tint.g, tint.b, tint.a * txt.color.a});
    pizza_text_draw(float(w), float(h), center.x, center.y, scale.x, scale.y, angle, 0, c.r, c.g, c.b, c.a);
}

void WebDrawer::DrawField(const InputField& field, PixelRect box, double unscaledTime) {
    bool empty = field.text.empty();
    std::string text = empty ? field.placeholder : field.text;
    if (text.size() > 256) {
        // Only the end of a very long entry can be seen anyway.
        size_t from = text.size() - 256;
        while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
        text = text.substr(from);
    }
    int px = std::max(1, int(std::lround(std::clamp(box.h * 0.45f, 20.0f, 44.0f))));
    Rgba8 color = empty ? Rgba8{138, 122, 112, 255} : Rgba8{0x5b, 0x3a, 0x29, 255};
    float pad = 16, avail = std::max(0.0f, box.w - 2 * pad);
    float cy = box.y + box.h * 0.5f;
    float shown = 0;
    int w = 0, h = 0;
    if (LayLabel(text, px, false, false, color, 0, Text::Align::Left, w, h)) {
        // A long entry shows its end, where the caret is.
        float visible = std::min(float(w), avail);
        float left = box.x + pad + visible * 0.5f - float(w) * 0.5f + (float(w) - visible);
        left = box.x + pad - (float(w) - visible);
        pizza_text_draw(float(w), float(h), left + float(w) * 0.5f, cy, 1, 1, 0, box.x + pad, 255, 255, 255,
                        empty ? 178 : 255);
        if (!empty) shown = visible;
    } else {
        pizza_text_draw(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    if (field.isFocused() && std::fmod(unscaledTime, 1.0) < 0.6) {
        float ch = float(px) * 1.1f;
        pizza_canvas_rect(box.x + pad + shown + 1, cy - ch * 0.5f, 3, ch, 1, 0, 0x5b, 0x3a, 0x29, 255);
    }
}

}  // namespace pz
