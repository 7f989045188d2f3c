/*
 * Turns scene items into Blit calls: PixelSize works out a whole-pixel size from the item's size,
 * scale and the view, pictures_ supplies a raster for it, and a box centred on the item's target
 * position is drawn. Sprites with a mask interaction go through DrawMasked instead.
 */
#include "backends/sdl/SdlDrawer.h"

#include <cmath>

#include "backends/sdl/DrawerShared.h"
#include "backends/sdl/SdlPictures.h"

// The scene's sprites and meshes, through the main camera.
namespace pz {

bool SdlDrawer::PixelSize(const SceneItem& item, int& nw, int& nh) const {
    Vector3 ls = item.lossyScale;
    float k = view_.pixelsPerUnit * view_.scale;
    float w = item.size.x * std::fabs(ls.x) * k, h = item.size.y * std::fabs(ls.y) * k;
    // Under half a pixel would round to 0; from 0.5 up lround gives at least 1.
    if (w < 0.5f || h < 0.5f) return false;
    nw = int(std::lround(w));
    nh = int(std::lround(h));
    return true;
}

void SdlDrawer::DrawSprite(const SceneItem& sr) {
    Vector3 ls = sr.lossyScale;
    int nw = 0, nh = 0;
    if (!PixelSize(sr, nw, nh) || sr.color.a <= 0) return;
    Vector2 c = view_.ToTarget(sr.position);
    float angle = sr.angle;
    // Two mirrorings cancel out: flipX with a negative x scale draws unmirrored.
    bool flipX = sr.flipX != (ls.x < 0), flipY = ls.y < 0;
    if (sr.mask != MaskInteraction::None) {
        DrawMasked(sr, c, nw, nh, angle, flipX, flipY);
        return;
    }
    const SdlPictures::Raster* r = pictures_.Get(sr.picture, nw, nh);
    if (!r) return;
    // The box keeps the size asked for; Get may return a raster of another size, which Blit then
    // scales.
    PixelRect d{c.x - float(nw) * 0.5f, c.y - float(nh) * 0.5f, float(nw), float(nh)};
    Blit({r->texture, r->width, r->height, r->solid, r->uniform, r->pixels}, nullptr, d, angle, {d.w * 0.5f, d.h * 0.5f},
         FlipOf(flipX, flipY), sr.color);
}

void SdlDrawer::DrawMesh(const SceneItem& mr) {
    Vector3 ls = mr.lossyScale;
    int nw = 0, nh = 0;
    if (!PixelSize(mr, nw, nh)) return;
    const SdlPictures::Raster* r = pictures_.Get(mr.picture, nw, nh);
    if (!r) return;
    Vector2 c = view_.ToTarget(mr.position);
    PixelRect d{c.x - float(nw) * 0.5f, c.y - float(nh) * 0.5f, float(nw), float(nh)};
    Blit({r->texture, r->width, r->height, r->solid, r->uniform, r->pixels}, nullptr, d, mr.angle, {d.w * 0.5f, d.h * 0.5f},
         FlipOf(ls.x < 0, ls.y < 0), Color::white());
}

}  // namespace pz
