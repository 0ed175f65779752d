/*
 * Drives the particle system through its public calls: a test fills in emitter settings, calls
 * Play, steps time with Simulate, then reads the particle count, the state flags or the
 * billboards. Quiet supplies a base without steady emission or starting speed, so a test turns on
 * just what it measures. Particles appear in a Simulate step and not in Play itself, which is why
 * the motion and curve tests take a tiny first step before the one they measure.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace {

// The 100 s life outlasts the time simulated by the tests that keep it, so their counts fall only
// through Clear or Stop(true).
Engine::ParticleEmitterSettings Quiet() {
    Engine::ParticleEmitterSettings s;
    s.emissionRate = 0.0f;
    s.lifetime = {100.0f, 100.0f};
    s.startSpeed = {0.0f, 0.0f};
    return s;
}

// The 1e-4 margin absorbs float error in the running sum. Five additions of 0.1 may end just below
// 0.5, and without the margin a sixth step would run.
void SimulateFor(Engine::ParticleSystem& system, float seconds, float step = 0.1f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += step) system.Simulate(step);
}

TEST(ParticleSystem, BurstsFireOncePerCycleAndLoopingRefiresThem) {
    Engine::ParticleEmitterSettings s = Quiet();
    s.duration = 0.5f;
    s.bursts = {{0.0f, 5}, {0.25f, 2}};
    Engine::ParticleSystem once(s);
    once.Play();
    EXPECT_EQ(once.ParticleCount(), 0u) << "nothing before the first step";
    once.Simulate(0.1f);
    EXPECT_EQ(once.ParticleCount(), 5u);
    SimulateFor(once, 1.9f);
    EXPECT_EQ(once.ParticleCount(), 7u);
    EXPECT_FALSE(once.IsEmitting());

    s.looping = true;
    Engine::ParticleSystem looping(s);
    looping.Play();
    SimulateFor(looping, 1.2f);  // cycles start at 0, 0.5 and 1.0
    // The third cycle fires its 5 at 1.0 s, but its second burst is due at 1.25 s, past the 1.2 s
    // run: 15 + 4 = 19.
    EXPECT_EQ(looping.ParticleCount(), 5u * 3u + 2u * 2u);
    EXPECT_TRUE(looping.IsEmitting());
}

TEST(ParticleSystem, EmissionRateSpreadsParticlesOverTime) {
    Engine::ParticleEmitterSettings s = Quiet();
    s.duration = 1.0f;
    s.emissionRate = 30.0f;
    Engine::ParticleSystem system(s);
    system.Play();
    // 30 per second for 0.5 s gives 15. The tolerance of one allows for a fraction of a particle
    // still owed at the end of a step.
    SimulateFor(system, 0.5f, 1.0f / 60.0f);
    EXPECT_NEAR(double(system.ParticleCount()), 15.0, 1.0);
    SimulateFor(system, 2.0f, 1.0f / 60.0f);
    EXPECT_NEAR(double(system.ParticleCount()), 30.0, 1.0) << "emission ends with the duration";
}

TEST(ParticleSystem, NonLoopingSystemStopsPlayingWhenItsLastParticleDies) {
    Engine::ParticleEmitterSettings s = Quiet();
    s.duration = 0.3f;
    s.bursts = {{0.0f, 4}};
    // Life must outlast the duration to tell the two states apart: at 0.4 s emission is over but
    // all four live, at 0.7 s they are gone.
    s.lifetime = {0.5f, 0.5f};
    Engine::ParticleSystem system(s);
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    SimulateFor(system, 0.4f);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_EQ(system.ParticleCount(), 4u);
    SimulateFor(system, 0.3f);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());

    system.Play();  // a finished system plays again from the start
    system.Simulate(0.1f);
    EXPECT_EQ(system.ParticleCount(), 4u);
}

TEST(ParticleSystem, StopEndsEmissionAndClearRemovesParticles) {
    Engine::ParticleEmitterSettings s = Quiet();
    s.looping = true;
    s.emissionRate = 50.0f;
    Engine::ParticleSystem system(s);
    system.Play();
    SimulateFor(system, 0.2f);
    const std::size_t before = system.ParticleCount();
    ASSERT_GT(before, 5u);
    system.Stop();
    SimulateFor(system, 0.5f);
    // The count can be compared exactly because no particle reaches the end of its life here.
    EXPECT_EQ(system.ParticleCount(), before);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    system.Clear();
    EXPECT_FALSE(system.IsAlive());

    system.Play();
    SimulateFor(system, 0.2f);
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST(ParticleSystem, MaxParticlesCapsTheCount) {
    Engine::ParticleEmitterSettings s = Quiet();
    s.bursts = {{0.0f, 500}};
    s.maxParticles = 40;
    Engine::ParticleSystem system(s);
    system.Play();
    system.Simulate(0.1f);
    EXPECT_EQ(system.ParticleCount(), 40u);
}

TEST(ParticleSystem, ConeFollowsTheEmitterRotationAndGravityPullsDown) {
    Engine::ParticleEmitterSettings s = Quiet();
    s.bursts = {{0.0f, 200}};
    s.coneAngle = 20.0f;
    s.startSpeed = {5.0f, 5.0f};
    Engine::ParticleSystem system(s, 42);
    system.SetTransform({1, 2, 3}, Engine::EulerDegrees({-90.0f, 0.0f, 0.0f}));  // forward straight up
    system.Play();
    system.Simulate(0.01f);
    // New particles do not move in the step that emits them, so the distance is 5 * 0.1 = 0.5 and
    // not 0.55.
    system.Simulate(0.1f);
    std::vector<Engine::ParticleBillboard> out;
    system.AppendBillboards(out);
    ASSERT_EQ(out.size(), 200u);
    for (const auto& p : out) {
        const glm::vec3 travelled = p.position - glm::vec3(1, 2, 3);
        // The y of a unit vector is the cosine of its angle from straight up. The extra half
        // degree leaves room for rounding at the cone's edge.
        EXPECT_GT(glm::normalize(travelled).y, std::cos(glm::radians(20.5f)));
        EXPECT_NEAR(glm::length(travelled), 0.5f, 1e-3f);
    }

    Engine::ParticleEmitterSettings falling = Quiet();
    falling.bursts = {{0.0f, 1}};
    falling.gravity = 1.0f;
    Engine::ParticleSystem drop(falling);
    drop.Play();
    drop.Simulate(0.001f);
    SimulateFor(drop, 1.0f, 0.01f);
    out.clear();
    drop.AppendBillboards(out);
    ASSERT_EQ(out.size(), 1u);
    // Free fall for 1 s covers 0.5 * 9.81 = 4.905. Summing it in steps of 0.01 s can be off by
    // about 0.05, which the tolerance covers.
    EXPECT_NEAR(out[0].position.y, -0.5f * 9.81f, 0.1f);
}

TEST(ParticleSystem, SizeAndColourFollowTheirCurvesOverLife) {
    Engine::ParticleEmitterSettings s = Quiet();
    s.bursts = {{0.0f, 1}};
    s.lifetime = {1.0f, 1.0f};
    s.startSize = {2.0f, 2.0f};
    s.startColors = {{1.0f, 0.5f, 1.0f, 1.0f}};
    s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    s.colorOverLife = {{0.0f, {1, 1, 1, 1}}, {0.5f, {0, 1, 0, 1}}, {1.0f, {0, 0, 0, 0}}};
    Engine::ParticleSystem system(s);
    system.Play();
    system.Simulate(0.001f);
    system.Simulate(0.25f);  // emitted in the first step, a quarter of its life old now
    std::vector<Engine::ParticleBillboard> out;
    system.AppendBillboards(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].size, 1.5f, 1e-3f);
    // At age 0.25 the colour is halfway between the first two keys, (0.5, 1, 0.5, 1). Times the
    // start colour that gives 0.5 for both x and y.
    EXPECT_NEAR(out[0].color.x, 0.5f, 1e-3f);  // white→green halfway, times the start colour
    EXPECT_NEAR(out[0].color.y, 0.5f, 1e-3f);
    EXPECT_NEAR(out[0].color.w, 1.0f, 1e-3f);
}

}  // namespace
