/*
 * Drives ParticleSim with fixed steps of a sixtieth of a second and checks how many particles
 * live, where they are and how they fade. Most tests build a ParticleSettings, step the simulation
 * through RunFor and then read particles() and emitting(). The playing flag and the serial passed
 * to Advance start, stop and restart emission, so a test changes them between runs on the same
 * simulation.
 */
#include <gtest/gtest.h>

#include "backends/draw/ParticleSim.h"

namespace pz {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Direction 90 with no spread sends particles straight up, which lets a test expect almost no
// sideways velocity.
ParticleSettings Settings(float rate, float lifetime, bool loop = true, float duration = 1) {
    ParticleSettings s;
    s.rate = rate;
    s.lifetime = lifetime;
    s.loop = loop;
    s.duration = duration;
    s.speed = 100;
    s.spread = 0;
    s.direction = 90;
    return s;
}

// The half added before the cut to int rounds to the nearest frame: 0.1 s gives 6 steps, even if
// the float product lands just under 6.
void RunFor(ParticleSim& sim, float seconds, const ParticleSettings& s, bool playing, unsigned serial, Vector2 at = {}) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) sim.Advance(kDt, at, s, playing, serial);
}

TEST(ParticleSim, EmitsAtItsRateAndParticlesDieOfAge) {
    ParticleSim sim;
    auto s = Settings(30, 10);
    RunFor(sim, 1, s, true, 1);
    EXPECT_NEAR(double(sim.particles().size()), 30, 1);  // a second at 30 a second
    // Straight up at about the set speed.
    for (const Particle& p : sim.particles()) {
        EXPECT_NEAR(p.velocity.x, 0, 1e-3);
        EXPECT_GT(p.velocity.y, 70);
    }

    ParticleSim shortLived;
    // At 30 a second, a life of 0.575 s leaves about 17.25 alive, hence the bound of 18.
    auto brief = Settings(30, 0.5f);
    RunFor(shortLived, 3, brief, true, 1);
    // Only those younger than their (at most 0.575 s) life remain.
    EXPECT_LE(shortLived.particles().size(), 18u);
    for (const Particle& p : shortLived.particles()) EXPECT_LT(p.age, p.life);
}

TEST(ParticleSim, StopEndsEmissionAndTheRestLiveOut) {
    ParticleSim sim;
    auto s = Settings(30, 0.5f);
    RunFor(sim, 1, s, true, 1);
    ASSERT_FALSE(sim.particles().empty());
    RunFor(sim, 0.1f, s, false, 1);
    EXPECT_FALSE(sim.emitting());
    EXPECT_FALSE(sim.particles().empty());  // no sudden vanishing
    RunFor(sim, 1, s, false, 1);
    EXPECT_TRUE(sim.particles().empty());
}

TEST(ParticleSim, AOneOffEffectEmitsForItsDurationAndPlayRestartsIt) {
    ParticleSim sim;
    auto s = Settings(20, 5, false, 0.5f);
    // The life of 5 s outlasts both runs, so counts add up: 20 a second for 0.5 s is 10, and the
    // restart brings it to 20.
    RunFor(sim, 2, s, true, 1);
    EXPECT_NEAR(double(sim.particles().size()), 10, 1);  // half a second's worth
    EXPECT_FALSE(sim.emitting());
    RunFor(sim, 0.5f, s, true, 2);  // Play() again
    EXPECT_NEAR(double(sim.particles().size()), 20, 1);
}

TEST(ParticleSim, AStoppedClockFreezesEverything) {
    ParticleSim sim;
    auto s = Settings(30, 1);
    RunFor(sim, 0.5f, s, true, 1);
    auto before = sim.particles();
    for (int i = 0; i < 30; ++i) sim.Advance(0, {}, s, true, 1);
    ASSERT_EQ(sim.particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(sim.particles()[i].position, before[i].position);
}

TEST(ParticleSim, ParticlesStayWhereTheyWereBornAndFall) {
    ParticleSim sim;
    auto s = Settings(60, 10);
    s.speed = 0;
    s.gravity = 100;
    // One step at 60 a second yields exactly one particle. A second's fall at 100 is about 50
    // down, so -40 leaves some slack.
    sim.Advance(kDt, {50, 0}, s, true, 1);
    ASSERT_EQ(sim.particles().size(), 1u);
    RunFor(sim, 1, s, false, 1, {400, 0});  // the emitter moves away
    EXPECT_NEAR(sim.particles()[0].position.x, 50, 1e-3);
    EXPECT_LT(sim.particles()[0].position.y, -40);
}

TEST(ParticleSim, ManyAtOnceAreCapped) {
    ParticleSim sim;
    auto s = Settings(100000, 10);
    RunFor(sim, 0.5f, s, true, 1);
    EXPECT_EQ(sim.particles().size(), ParticleSim::kMaxParticles);
}

TEST(ParticleSim, OpacityFadesInAndOut) {
    Particle p;
    p.life = 1;
    p.age = 0;
    EXPECT_EQ(p.Opacity(), 0);
    p.age = 0.5f;
    EXPECT_EQ(p.Opacity(), 1);
    p.age = 0.9f;
    EXPECT_NEAR(p.Opacity(), 0.3f, 1e-4);
    p.age = 1;
    EXPECT_EQ(p.Opacity(), 0);
}

}  // namespace
}  // namespace pz
