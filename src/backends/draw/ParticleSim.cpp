/*
 * Moves one effect's particles forward by a frame and emits new ones from a running debt of rate
 * times time. Each step ages and moves the living, drops the expired and only then emits, so a
 * newborn is first seen at age 0 at the emitter. Stopping ends emission, but particles already out
 * live on to their end.
 */
#include "backends/draw/ParticleSim.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Animation.h"

namespace pz {

ParticleSettings ParticleSettings::Of(const ParticleSystem& ps) {
    ParticleSettings s;
    s.rate = ps.rate;
    s.lifetime = ps.lifetime;
    s.speed = ps.speed;
    s.size = ps.size;
    s.spread = ps.spread;
    s.direction = ps.direction;
    s.gravity = ps.gravity;
    s.loop = ps.loop;
    s.duration = ps.duration;
    return s;
}

float Particle::Opacity() const {
    if (!(life > 0)) return 0;
    float t = age / life;
    if (t < 0.1f) return t / 0.1f;
    // Falls from 1 at two thirds of the life to 0 at its end: at t = 0.9 it is 0.3. The rise
    // before it gives 0.5 at t = 0.05.
    if (t > 2.0f / 3.0f) return std::max(0.0f, (1 - t) * 3);
    return 1;
}

void ParticleSim::Advance(float dt, Vector2 emitter, const ParticleSettings& s, bool playing, unsigned serial) {
    if (!seen_ || serial != serial_) {
        // First sight of the effect, or Play() again: emission starts over.
        emitting_ = playing;
        emitTime_ = 0;
        owed_ = 0;
        serial_ = serial;
        seen_ = true;
    }
    // Emission is switched on only in the block above, so once stopped it needs a new serial to
    // resume.
    if (!playing) emitting_ = false;
    if (!(dt > 0)) return;  // the game's clock is stopped: so are the particles

    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= s.gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (!emitting_) return;
    float window = dt;
    if (!s.loop) {
        // Only the part of the frame inside the duration counts: with duration 1, 0.9 already gone
        // and dt 0.25, the window is 0.1, which at rate 20 owes 2 particles.
        window = std::min(dt, std::max(0.0f, s.duration - emitTime_));
        if (emitTime_ + dt >= s.duration) emitting_ = false;
    }
    emitTime_ += dt;
    owed_ += std::max(0.0f, s.rate) * window;
    while (owed_ >= 1 - 1e-4f) {  // a hair of slack, so float sums don't lose the last one
        owed_ -= 1;
        Emit(emitter, s);
    }
}

void ParticleSim::Emit(Vector2 at, const ParticleSettings& s) {
    // The caller has already paid off the debt, so particles refused at the cap are dropped, not
    // saved for later.
    if (particles_.size() >= kMaxParticles) return;
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    // The random draws must keep their order (angle, speed, life, size), or the same seed gives a
    // different effect.
    float angle = (s.direction + unit(random_) * std::clamp(s.spread, 0.0f, 360.0f)) * kDeg;
    float speed = s.speed * (0.8f + 0.4f * (unit(random_) + 0.5f));
    Particle p;
    p.position = at;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.life = std::max(0.01f, s.lifetime * (0.85f + 0.3f * (unit(random_) + 0.5f)));
    p.size = std::max(1.0f, s.size * (0.8f + 0.4f * (unit(random_) + 0.5f)));
    particles_.push_back(p);
}

}  // namespace pz
