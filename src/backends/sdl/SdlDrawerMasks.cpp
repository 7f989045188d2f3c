/*
 * Builds a text key from the sprite's picture, pixel size, mask mode and the masks' places as seen
 * from the sprite, and compares it with the key of the texture cached for that renderer. On a
 * match the cached texture goes straight to Blit; otherwise the pixels are fetched from pictures_,
 * cut by ApplyMasks and made into a new texture. The sprite's colour and flips are applied by
 * Blit, so changing them needs no new cut.
 */
#include "backends/sdl/SdlDrawer.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/DrawerShared.h"
#include "backends/sdl/SdlPictures.h"

// Sprites cut by sprite masks: the cut picture is made once and kept while
// the masks stay where they are relative to the sprite.
namespace pz {

void SdlDrawer::DrawMasked(const SceneItem& sr, Vector2 c, int w, int h, float angle, bool flipX, bool flipY) {
    const Placement& self = sr.placement;
    float k = view_.pixelsPerUnit * view_.scale;
    // What the cut looks like depends on the masks' places relative to the sprite only.
    Affine2 selfToSpace = RasterToSpace(self, w, h), spaceToSelf;
    bool invertible = selfToSpace.Inverse(spaceToSelf);
    signature_.clear();
    signature_ += sr.picture + '|' + std::to_string(w) + 'x' + std::to_string(h) + '|' +
                  std::to_string(int(sr.mask));
    std::vector<MaskShape> shapes;
    std::vector<std::pair<std::string, std::pair<int, int>>> wanted;
    for (const MaskItem& m : list_.masks()) {
        Vector3 ml = m.lossyScale;
        int mw = std::max(1, int(std::lround(m.size.x * std::fabs(ml.x) * k)));
        int mh = std::max(1, int(std::lround(m.size.y * std::fabs(ml.y) * k)));
        MaskShape shape;
        shape.placement = m.placement;
        shape.rasterW = mw;
        shape.rasterH = mh;
        shapes.push_back(shape);
        wanted.push_back({m.picture, {mw, mh}});
        Affine2 rel = RasterToSpace(shape.placement, mw, mh);
        if (invertible) rel = rel.Then(spaceToSelf);
        signature_ += '|' + m.picture + ':' + std::to_string(mw) + 'x' + std::to_string(mh);
        // Rounded to sixty-fourths: 0.005 gives 0 and 0.01 gives 1, so tiny float noise does not
        // force a new cut.
        for (float v : {rel.a, rel.b, rel.c, rel.d, rel.tx, rel.ty}) signature_ += ',' + std::to_string(std::lround(v * 64));
    }
    auto* renderer = static_cast<const SpriteRenderer*>(sr.component);
    MaskedSprite& cache = masked_[renderer];
    // The map is keyed by address, so an entry whose handle no longer yields this renderer is
    // emptied, its texture destroyed first.
    if (cache.renderer.get() != renderer) {
        if (cache.texture) SDL_DestroyTexture(cache.texture);
        cache = MaskedSprite{};
        cache.renderer = const_cast<SpriteRenderer*>(renderer);
    }
    cache.seen = frame_;
    if (!cache.texture || cache.signature != signature_) {
        const Pixels* base = pictures_.PixelsOf(sr.picture, w, h);
        if (!base) return;
        Pixels cut = *base;
        // Mask pixels are fetched only for a new cut; wanted[i] belongs to shapes[i], so both
        // lists must grow together.
        for (size_t i = 0; i < shapes.size(); ++i)
            if (!wanted[i].first.empty())
                shapes[i].picture = pictures_.PixelsOf(wanted[i].first, wanted[i].second.first, wanted[i].second.second);
        ApplyMasks(cut, self, shapes, sr.mask);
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
