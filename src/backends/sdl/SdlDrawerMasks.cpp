#include "backends/sdl/SdlDrawer.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/DrawerShared.h"
#include "backends/sdl/SdlPictures.h"
#include "platform/core/GameObject.h"

// Sprites cut by sprite masks: the cut picture is made once and kept while
// the masks stay where they are relative to the sprite.
namespace pz {

namespace {

Placement PlacementOf(const GameObject& g, Vector2 size, bool flipX) {
    Vector3 ls = g.lossyScale();
    Vector3 p = g.position();
    return {{p.x, p.y}, {size.x * ls.x * (flipX ? -1.0f : 1.0f), size.y * ls.y}, g.eulerAngles().z};
}

}  // namespace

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

}  // namespace pz
