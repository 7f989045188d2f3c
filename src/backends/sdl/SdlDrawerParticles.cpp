#include "backends/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/DrawerShared.h"
#include "backends/sdl/SdlPictures.h"
#include "platform/core/GameObject.h"

// Particle effects: each system's simulation, one picture per particle.
namespace pz {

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

}  // namespace pz
