#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Math.h"

namespace pz {

class ParticleSystem;

// The settings of one effect, copied from its component each frame.
struct ParticleSettings {
    float rate = 20, lifetime = 1, speed = 120, size = 24, spread = 360, direction = 90, gravity = 0;
    bool loop = true;
    float duration = 1;
    static ParticleSettings Of(const ParticleSystem& ps);
};

struct Particle {
    Vector2 position, velocity;  // scene units, per second
    float age = 0, life = 1;
    float size = 24;
    // Opacity over its life: fades in quickly, out over the last third.
    float Opacity() const;
};

// The particles of one effect, simulated by the window (the game only starts
// and stops the effect). Particles live in the scene, so they stay where they
// were born when the emitter moves. Deterministic for a given seed.
class ParticleSim {
public:
    static constexpr size_t kMaxParticles = 400;
    explicit ParticleSim(uint32_t seed = 1) : random_(seed) {}

    // One frame of `dt` game seconds. `playing` and `serial` are the component's:
    // a new serial restarts the emission clock.
    void Advance(float dt, Vector2 emitter, const ParticleSettings& s, bool playing, unsigned serial);
    const std::vector<Particle>& particles() const { return particles_; }
    bool emitting() const { return emitting_; }

private:
    void Emit(Vector2 at, const ParticleSettings& s);
    std::mt19937 random_;
    std::vector<Particle> particles_;
    unsigned serial_ = 0;
    bool seen_ = false;
    bool emitting_ = false;
    float emitTime_ = 0;  // seconds since the effect started
    float owed_ = 0;      // fraction of a particle not yet emitted
};

}  // namespace pz
