#include "backends/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/SdlPictures.h"
#include "backends/sdl/SdlText.h"
#include "backends/sdl/UniformBlend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Camera.h"

namespace pz {

namespace {

constexpr float kCanvasW = float(Screen::width), kCanvasH = float(Screen::height);

SDL_Texture* Solid(SDL_Renderer* r, int size, bool round) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float c = float(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < size; ++x) {
            uint32_t a = 255;
            if (round) {
                // A soft round spot: full in the middle, fading to the rim.
                float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) / c;
                a = uint32_t(std::lround(255.0f * std::clamp(1.0f - d * d, 0.0f, 1.0f)));
            }
            row[x] = (a << 24) | 0x00ffffffu;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

bool Upright(float angle) {
    float a = std::fmod(angle, 360.0f);
    return std::fabs(a) < 0.01f || std::fabs(std::fabs(a) - 360.0f) < 0.01f;
}

SDL_RendererFlip FlipOf(bool x, bool y) {
    return SDL_RendererFlip((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
}

Placement PlacementOf(const GameObject& g, Vector2 size, bool flipX) {
    Vector3 ls = g.lossyScale();
    Vector3 p = g.position();
    return {{p.x, p.y}, {size.x * ls.x * (flipX ? -1.0f : 1.0f), size.y * ls.y}, g.eulerAngles().z};
}

// A canvas rectangle (origin in the middle, y up) in whole target pixels.
SDL_Rect TargetRect(const Rect& canvas, float scale) {
    int left = int(std::lround((canvas.center.x - canvas.size.x * 0.5f + kCanvasW * 0.5f) * scale));
    int right = int(std::lround((canvas.center.x + canvas.size.x * 0.5f + kCanvasW * 0.5f) * scale));
    int top = int(std::lround((kCanvasH * 0.5f - canvas.center.y - canvas.size.y * 0.5f) * scale));
    int bottom = int(std::lround((kCanvasH * 0.5f - canvas.center.y + canvas.size.y * 0.5f) * scale));
    return {left, top, right - left, bottom - top};
}

}  // namespace

Vector2 SdlDrawer::View::ToTarget(Vector3 w) const {
    float sx = (w.x - camera.x) * pixelsPerUnit + kCanvasW * 0.5f;
    float sy = (w.y - camera.y) * pixelsPerUnit + kCanvasH * 0.5f;
    return {sx * scale, (kCanvasH - sy) * scale};
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, SdlPictures& pictures, SdlText& text, bool software)
    : renderer_(renderer), software_(software), pictures_(pictures), text_(text) {
    white_ = Solid(renderer_, 4, false);
    dot_ = Solid(renderer_, 64, true);
}

SdlDrawer::~SdlDrawer() {
    Clear();
    if (white_) SDL_DestroyTexture(white_);
    if (dot_) SDL_DestroyTexture(dot_);
}

void SdlDrawer::Clear() {
    tints_.Clear();
    for (auto& [k, m] : masked_)
        if (m.texture) SDL_DestroyTexture(m.texture);
    masked_.clear();
}

void SdlDrawer::Blit(const Picture& pic, const SDL_Rect* src, PixelRect d, float angle, SDL_FPoint pivot,
                     SDL_RendererFlip flip, Color color) {
    SDL_Texture* t = pic.texture;
    if (!t || d.w <= 0 || d.h <= 0) return;
    Rgba8 m = ToRgba8(color);
    if (m.a == 0) return;
    SDL_SetTextureColorMod(t, m.r, m.g, m.b);
    SDL_SetTextureAlphaMod(t, m.a);
    if (!Upright(angle) || flip != SDL_FLIP_NONE) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FRect r{d.x, d.y, d.w, d.h};
        // Drawing in memory, a smoothly turned picture costs ten times a plain
        // one (a turning 520-pixel logo took 10 ms a frame): turn it crisp instead.
        if (software_) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_RenderCopyExF(renderer_, t, src, &r, -double(angle), &pivot, flip);
        if (software_) {
            SDL_RenderFlush(renderer_);  // drawn before the mode goes back
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        return;
    }
    SDL_Rect r{int(std::lround(d.x)), int(std::lround(d.y)), int(std::lround(d.w)), int(std::lround(d.h))};
    if (r.w <= 0 || r.h <= 0) return;
    // Any part of a plain picture, at any size, is a rectangle of its colour.
    if (pic.uniform && FillUniform(*pic.uniform, r, m)) return;
    bool full = m.a == 255;
    // Copying is far cheaper than blending: an opaque picture is copied whole;
    // one drawn at its own size with an opaque inside (a rounded card) is
    // copied there and blended only along its rim.
    if (full && pic.opaque()) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, t, src, &r);
        return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const PixelBox& in = pic.solid;
    if (!full || src || in.empty() || r.w != pic.width || r.h != pic.height) {
        SDL_RenderCopy(renderer_, t, src, &r);
        return;
    }
    auto part = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        SDL_Rect s{x, y, w, h}, o{r.x + x, r.y + y, w, h};
        SDL_RenderCopy(renderer_, t, &s, &o);
    };
    part(0, 0, pic.width, in.y);                                           // top
    part(0, in.y + in.h, pic.width, pic.height - in.y - in.h);             // bottom
    part(0, in.y, in.x, in.h);                                             // left
    part(in.x + in.w, in.y, pic.width - in.x - in.w, in.h);                // right
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    part(in.x, in.y, in.w, in.h);                                          // the inside
}

bool SdlDrawer::FillUniform(uint32_t colour, const SDL_Rect& r, Rgba8 tint) {
    if (!canvas_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
    // SDL_BLENDMODE_BLEND through the software renderer costs 3 ms for a
    // full-screen dim; this loop costs a tenth of that. It rounds as SDL's
    // blit for the same picture and tint would, so the dim looks the same.
    SDL_Rect fill = r;
    if (SDL_RenderIsClipEnabled(renderer_)) {  // inside a scrolled list: only its viewport
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&r, &clip, &fill)) return true;
    }
    bool tinted = tint != Rgba8{};
    SDL_RenderFlush(renderer_);  // what is queued lies under the rectangle
    BlendUniform(static_cast<uint32_t*>(canvas_->pixels), canvas_->w, canvas_->h, canvas_->pitch / 4,
                 {fill.x, fill.y, fill.w, fill.h}, tinted ? ModulateColour(colour, tint) : colour,
                 tinted ? BlendRounding::Modulated : BlendRounding::PixelAlpha);
    return true;
}

SDL_Texture* SdlDrawer::MakeTexture(const Pixels& px) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.argb.data(), px.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// ------------------------------------------------------------------ the frame

void SdlDrawer::Draw(Engine& engine, float scale, SDL_Surface* canvas) {
    frame_++;
    // Filled directly only in the two layouts the blend loop knows.
    canvas_ = canvas && canvas->pixels && canvas->format->BytesPerPixel == 4 &&
                      (canvas->format->format == SDL_PIXELFORMAT_ARGB8888 || canvas->format->format == SDL_PIXELFORMAT_RGB888)
                  ? canvas
                  : nullptr;
    pictures_.BeginFrame();
    text_.BeginFrame();
    tints_.Sweep(frame_);
    view_ = {};
    view_.scale = scale;
    Camera* cam = Camera::main();
    if (cam) {
        if (cam->orthographicSize > 0) view_.pixelsPerUnit = kCanvasH * 0.5f / cam->orthographicSize;
        Vector3 p = cam->gameObject().position();
        view_.camera = {p.x, p.y};
    }
    Rgba8 bg = cam ? ToRgba8(cam->backgroundColor) : Rgba8{0, 0, 0, 255};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    if (canvas_) {
        // The renderer may draw into a larger block than this frame's canvas, and a clear would wipe all of it.
        SDL_RenderFlush(renderer_);
        SDL_FillRect(canvas_, nullptr, SDL_MapRGBA(canvas_->format, bg.r, bg.g, bg.b, 255));
    } else {
        SDL_RenderClear(renderer_);
    }

    Collect(engine);
    for (const Item& it : items_) {
        switch (it.kind) {
            case Item::Kind::Sprite: DrawSprite(*static_cast<SpriteRenderer*>(it.component)); break;
            case Item::Kind::Mesh: DrawMesh(*static_cast<MeshRenderer*>(it.component)); break;
            case Item::Kind::Particles: DrawParticles(*static_cast<ParticleSystem*>(it.component), engine.deltaTime); break;
        }
    }
    for (auto it = masked_.begin(); it != masked_.end();) {
        if (it->second.seen != frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = masked_.erase(it);
        } else {
            ++it;
        }
    }

    DrawInterface(engine);
    // A sparkle placed in an interface would vanish behind its pictures.
    for (ParticleSystem* ps : overParticles_) DrawParticles(*ps, engine.deltaTime);
    std::erase_if(effects_, [&](const auto& kv) { return kv.second.seen != frame_; });
}

void SdlDrawer::Collect(Engine& engine) {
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

void SdlDrawer::DrawSprite(const SpriteRenderer& sr) {
    if (!sr.sprite) return;
    const GameObject& g = sr.gameObject();
    Vector3 ls = g.lossyScale();
    float k = view_.pixelsPerUnit * view_.scale;
    float w = sr.size.x * std::fabs(ls.x) * k, h = sr.size.y * std::fabs(ls.y) * k;
    if (w < 0.5f || h < 0.5f || sr.color.a <= 0) return;
    Vector2 c = view_.ToTarget(g.position());
    float angle = g.eulerAngles().z;
    bool flipX = sr.flipX != (ls.x < 0), flipY = ls.y < 0;
    int nw = int(std::lround(w)), nh = int(std::lround(h));
    if (sr.maskInteraction != MaskInteraction::None) {
        DrawMasked(sr, c, nw, nh, angle, flipX, flipY);
        return;
    }
    const SdlPictures::Raster* r = pictures_.Get(sr.sprite.name, nw, nh);
    if (!r) return;
    PixelRect d{c.x - float(nw) * 0.5f, c.y - float(nh) * 0.5f, float(nw), float(nh)};
    Blit({r->texture, r->width, r->height, r->solid, r->uniform}, nullptr, d, angle, {d.w * 0.5f, d.h * 0.5f},
         FlipOf(flipX, flipY), sr.color);
}

void SdlDrawer::DrawMasked(const SpriteRenderer& sr, Vector2 c, int w, int h, float angle, bool flipX, bool flipY) {
    const GameObject& g = sr.gameObject();
    Placement self = PlacementOf(g, sr.size, sr.flipX);
    float k = view_.pixelsPerUnit * view_.scale;
    // What the cut looks like depends on the masks' places relative to the sprite only.
    Affine2 selfToSpace = RasterToSpace(self, w, h), spaceToSelf;
    bool invertible = selfToSpace.Inverse(spaceToSelf);
    signature_.clear();
    signature_ += sr.sprite.name + '|' + std::to_string(w) + 'x' + std::to_string(h) + '|' +
                  std::to_string(int(sr.maskInteraction));
    std::vector<MaskShape> shapes;
    std::vector<std::pair<std::string, std::pair<int, int>>> wanted;
    for (const SpriteMask* m : masks_) {
        const GameObject& mg = m->gameObject();
        Vector3 ml = mg.lossyScale();
        int mw = std::max(1, int(std::lround(m->size.x * std::fabs(ml.x) * k)));
        int mh = std::max(1, int(std::lround(m->size.y * std::fabs(ml.y) * k)));
        MaskShape shape;
        shape.placement = PlacementOf(mg, m->size, false);
        shape.rasterW = mw;
        shape.rasterH = mh;
        shapes.push_back(shape);
        wanted.push_back({m->sprite.name, {mw, mh}});
        Affine2 rel = RasterToSpace(shape.placement, mw, mh);
        if (invertible) rel = rel.Then(spaceToSelf);
        signature_ += '|' + m->sprite.name + ':' + std::to_string(mw) + 'x' + std::to_string(mh);
        for (float v : {rel.a, rel.b, rel.c, rel.d, rel.tx, rel.ty}) signature_ += ',' + std::to_string(std::lround(v * 64));
    }
    MaskedSprite& cache = masked_[&sr];
    if (cache.renderer.get() != &sr) {
        if (cache.texture) SDL_DestroyTexture(cache.texture);
        cache = MaskedSprite{};
        cache.renderer = const_cast<SpriteRenderer*>(&sr);
    }
    cache.seen = frame_;
    if (!cache.texture || cache.signature != signature_) {
        const Pixels* base = pictures_.PixelsOf(sr.sprite.name, w, h);
        if (!base) return;
        Pixels cut = *base;
        for (size_t i = 0; i < shapes.size(); ++i)
            if (!wanted[i].first.empty())
                shapes[i].picture = pictures_.PixelsOf(wanted[i].first, wanted[i].second.first, wanted[i].second.second);
        ApplyMasks(cut, self, shapes, sr.maskInteraction);
        if (cache.texture) SDL_DestroyTexture(cache.texture);
        cache.texture = MakeTexture(cut);
        cache.width = cut.width;
        cache.height = cut.height;
        cache.signature = signature_;
    }
    PixelRect d{c.x - float(w) * 0.5f, c.y - float(h) * 0.5f, float(w), float(h)};
    Blit({cache.texture, cache.width, cache.height, {}, {}}, nullptr, d, angle, {d.w * 0.5f, d.h * 0.5f},
         FlipOf(flipX, flipY), sr.color);
}

void SdlDrawer::DrawMesh(const MeshRenderer& mr) {
    if (mr.materials.empty()) return;
    auto tex = mr.materials.front().textures.find("_MainTex");
    const GameObject& g = mr.gameObject();
    // A mesh whose picture is not set shows the placeholder rather than nothing.
    const std::string& name = tex != mr.materials.front().textures.end() && tex->second ? tex->second.name
                                                                                        : std::string("art/placeholder");
    Vector3 ls = g.lossyScale();
    float k = view_.pixelsPerUnit * view_.scale;
    float w = mr.size.x * std::fabs(ls.x) * k, h = mr.size.y * std::fabs(ls.y) * k;
    if (w < 0.5f || h < 0.5f) return;
    int nw = int(std::lround(w)), nh = int(std::lround(h));
    const SdlPictures::Raster* r = pictures_.Get(name, nw, nh);
    if (!r) return;
    Vector2 c = view_.ToTarget(g.position());
    PixelRect d{c.x - float(nw) * 0.5f, c.y - float(nh) * 0.5f, float(nw), float(nh)};
    Blit({r->texture, r->width, r->height, r->solid, r->uniform}, nullptr, d, g.eulerAngles().z, {d.w * 0.5f, d.h * 0.5f},
         FlipOf(ls.x < 0, ls.y < 0), Color::white());
}

void SdlDrawer::DrawParticles(ParticleSystem& ps, float dt) {
    Effect& fx = effects_[&ps];
    if (fx.system.get() != &ps) fx = Effect{&ps, ParticleSim(nextSeed_++), 0};
    fx.seen = frame_;
    Vector3 at = ps.gameObject().position();
    fx.sim.Advance(dt, {at.x, at.y}, ParticleSettings::Of(ps), ps.isPlaying(), ps.playSerial());
    if (fx.sim.particles().empty()) return;
    float k = view_.pixelsPerUnit * view_.scale;
    // One raster at the effect's size; each particle's own size scales it.
    Picture t{dot_, 64, 64, {}, {}};
    int base = std::max(1, int(std::lround(ps.size * k)));
    if (ps.sprite)
        if (const SdlPictures::Raster* r = pictures_.Get(ps.sprite.name, base, base)) t = {r->texture, r->width, r->height, {}, {}};
    for (const Particle& p : fx.sim.particles()) {
        Vector2 c = view_.ToTarget({p.position.x, p.position.y, 0});
        float s = p.size * k;
        Color col = ps.color;
        col.a *= p.Opacity();
        Blit(t, nullptr, {c.x - s * 0.5f, c.y - s * 0.5f, s, s}, 0, {s * 0.5f, s * 0.5f}, SDL_FLIP_NONE, col);
    }
}

// ------------------------------------------------------------------ interface

// Graphics inside a clipping viewport draw only within it; the clip is set
// only when it changes, and taken off afterwards for whatever comes next.
void SdlDrawer::DrawInterface(Engine& engine) {
    bool clipping = false;
    SDL_Rect current{};
    for (const UIGraphic& u : engine.UIGraphicsInDrawOrder()) {
        if (u.clipped) {
            if (u.clip.empty()) continue;  // nothing of it shows
            SDL_Rect r = TargetRect(u.clip, view_.scale);
            if (r.w <= 0 || r.h <= 0) continue;
            if (!clipping || !SDL_RectEquals(&r, &current)) SDL_RenderSetClipRect(renderer_, &r);
            clipping = true;
            current = r;
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        DrawGraphic(*u.graphic, engine.unscaledTime);
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::DrawGraphic(const Graphic& g, double unscaledTime) {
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
    float s = view_.scale;
    PixelRect box{(center.x - size.x * 0.5f + kCanvasW * 0.5f) * s, (kCanvasH * 0.5f - center.y - size.y * 0.5f) * s,
                  size.x * s, size.y * s};
    float angle = go.eulerAngles().z;
    if (auto* img = dynamic_cast<const Image*>(&g)) {
        DrawImage(*img, box, angle, FlipOf(ls.x < 0, ls.y < 0), Multiply(g.color, look.tint));
    } else if (auto* txt = dynamic_cast<const Text*>(&g)) {
        Vector2 c{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
        DrawLabel(*txt, c, {std::fabs(ls.x) * look.scale, std::fabs(ls.y) * look.scale}, angle, look.tint);
    }
    // A text field draws its own contents over the first graphic of its object.
    if (field && &field->gameObject() == &go && go.GetComponent<Graphic>() == &g) DrawField(*field, box, unscaledTime);
}

void SdlDrawer::DrawImage(const Image& img, PixelRect box, float angle, SDL_RendererFlip flip, Color color) {
    if (color.a <= 0 || box.w < 0.5f || box.h < 0.5f) return;
    Picture pic{white_, 4, 4, {0, 0, 4, 4}, 0xffffffffu};
    if (img.sprite) {
        float nw, nh;
        if (img.preserveAspect && pictures_.NaturalSize(img.sprite.name, nw, nh) && nh > 0) box = FitInside(box, nw / nh);
        const SdlPictures::Raster* r =
            pictures_.Get(img.sprite.name, int(std::lround(box.w)), int(std::lround(box.h)));
        if (!r) return;
        pic = {r->texture, r->width, r->height, r->solid, r->uniform};
        // In memory a tinted copy is far cheaper than tinting every frame. A
        // plain picture needs none: its colour is tinted as the copy would be
        // and filled in as a picture of its own, untinted.
        if (software_ && r->uniform && canvas_ && Upright(angle) && flip == SDL_FLIP_NONE) {
            pic.uniform = ModulateColour(*r->uniform, ToRgba8(color));
            color = Color::white();
        } else if (software_ && ToRgba8(color) != Rgba8{} && Upright(angle) && flip == SDL_FLIP_NONE) {
            Rgba8 tint = ToRgba8(color);
            if (SDL_Texture* t = tints_.Get(img.sprite.name, r->texture, r->width, r->height, tint, frame_)) {
                pic.texture = t;
                if (tint.a != 255) pic.solid = {};
                color = Color::white();
            }
        }
    }
    SDL_FPoint pivot{box.w * 0.5f, box.h * 0.5f};
    if (img.type == Image::Type::Filled) {
        FilledPart part = FillFromLeft(pic.width, pic.height, box, img.fillAmount());
        if (!part.visible) return;
        SDL_Rect src{0, 0, std::max(1, int(std::lround(part.source.w))), pic.height};
        // Whole picture pixels on both sides, so a picture drawn at its own size is copied 1:1.
        part.destination.w = float(src.w) * box.w / float(pic.width);
        Blit(pic, &src, part.destination, angle, pivot, flip, color);
        return;
    }
    Blit(pic, nullptr, box, angle, pivot, flip, color);
}

void SdlDrawer::DrawLabel(const Text& txt, Vector2 center, Vector2 scale, float angle, Color tint) {
    if (txt.text.empty() || txt.color.a <= 0) return;
    float s = view_.scale;
    SdlText::Label label;
    label.text = txt.text;
    label.pixelSize = std::max(1, int(std::lround(float(txt.fontSize) * s)));
    label.bold = txt.bold;
    label.richText = txt.richText;
    label.color = ToRgba8(txt.color);
    label.boxWidth = std::max(1, int(std::lround(txt.size.x * s)));
    label.alignment = txt.alignment;
    const SdlText::Rendered* r = text_.Get(label);
    if (!r) return;
    float w = float(r->width) * scale.x, h = float(r->height) * scale.y;
    PixelRect d{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    Color c{tint.r, tint.g, tint.b, tint.a * txt.color.a};
    Blit({r->texture, r->width, r->height, {}, {}}, nullptr, d, angle, {w * 0.5f, h * 0.5f}, SDL_FLIP_NONE, c);
}

void SdlDrawer::DrawField(const InputField& field, PixelRect box, double unscaledTime) {
    float s = view_.scale;
    bool empty = field.text.empty();
    SdlText::Label label;
    label.text = empty ? field.placeholder : field.text;
    if (label.text.size() > 256) {
        // Only the end of a very long entry can be seen anyway.
        size_t from = label.text.size() - 256;
        while (from < label.text.size() && (static_cast<unsigned char>(label.text[from]) & 0xC0) == 0x80) ++from;
        label.text = label.text.substr(from);
    }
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
    if (field.isFocused() && std::fmod(unscaledTime, 1.0) < 0.6) {
        float ch = float(label.pixelSize) * 1.1f;
        Blit({white_, 4, 4, {0, 0, 4, 4}, 0xffffffffu}, nullptr, {box.x + pad + shown + 1, cy - ch * 0.5f, std::max(2.0f, 3 * s), ch},
             0, {0, 0}, SDL_FLIP_NONE, {0x5b / 255.0f, 0x3a / 255.0f, 0x29 / 255.0f, 1});
    }
}

}  // namespace pz
