#include "backends/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/DrawerShared.h"
#include "backends/sdl/SdlPictures.h"

// Particle effects: one picture per particle.
namespace pz {

void SdlDrawer::DrawParticles(const SceneItem& ps) {
    if (ps.particles.empty()) return;
    float k = view_.pixelsPerUnit * view_.scale;
    // One raster at the effect's size; each particle's own size scales it.
    Picture t{dot_, 64, 64, {}, {}};
    int base = std::max(1, int(std::lround(ps.size.x * k)));
    if (!ps.picture.empty())
        if (const SdlPictures::Raster* r = pictures_.Get(ps.picture, base, base)) t = {r->texture, r->width, r->height, {}, {}};
    for (const DrawParticle& p : ps.particles) {
        Vector2 c = view_.ToTarget({p.position.x, p.position.y, 0});
        float s = p.size * k;
        Color col = ps.color;
        col.a *= p.opacity;
        Blit(t, nullptr, {c.x - s * 0.5f, c.y - s * 0.5f, s, s}, 0, {s * 0.5f, s * 0.5f}, SDL_FLIP_NONE, col);
    }
}

}  // namespace pz
