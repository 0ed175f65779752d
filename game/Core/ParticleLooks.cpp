/*
 * Builds the settings of each particle look in code and registers them by name with the engine's
 * presets. Each maker starts from default settings and changes only what its look needs, so a
 * field it leaves out keeps the engine's default. Add pairs the names with the makers, and the
 * constant at the end of the file calls it during static initialisation, so the preset registry
 * must already be usable then.
 */
#include "game/Core/ParticleLooks.h"

#include "engine/render/ParticlePresets.h"

namespace Core {

// A single burst of 6 with no steady emission. The particles live 0.1 s at most, and the size
// curve takes one that starts at 0.45 down to 0.135 while its alpha falls to zero.
Engine::ParticleEmitterSettings ParticleLooks::MuzzleFlash() {
    Engine::ParticleEmitterSettings s;
    s.duration = 0.1f;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 6}};
    s.lifetime = {0.05f, 0.1f};
    s.startSpeed = {1.0f, 3.0f};
    s.startSize = {0.25f, 0.45f};
    s.coneAngle = 15.0f;
    s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    s.colorOverLife = {{0.0f, {1.0f, 0.95f, 0.7f, 1.0f}}, {1.0f, {1.0f, 0.5f, 0.1f, 0.0f}}};
    s.maxParticles = 32;
    s.blend = Engine::ParticleBlend::Additive;
    return s;
}

// A looping stream instead of bursts: 70 particles a second living up to 0.5 s keep about 35
// alive, within the limit of 64. Raising the rate or the lifetime means checking that product
// again. Each particle grows to four times its starting size as it fades.
Engine::ParticleEmitterSettings ParticleLooks::Flame() {
    Engine::ParticleEmitterSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.emissionRate = 70.0f;
    s.lifetime = {0.35f, 0.5f};
    s.startSpeed = {6.0f, 8.0f};
    s.startSize = {0.2f, 0.35f};
    s.coneAngle = 8.0f;
    s.shapeRadius = 0.05f;
    s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 4.0f}};
    s.colorOverLife = {
        {0.0f, {1.0f, 0.95f, 0.55f, 0.9f}}, {0.35f, {1.0f, 0.55f, 0.1f, 0.85f}}, {1.0f, {0.45f, 0.12f, 0.05f, 0.0f}}};
    s.gravity = -0.15f;
    s.drag = 0.8f;
    s.maxParticles = 64;
    return s;
}

// Two bursts, 14 at once and 8 more after 0.25 s. The first group lives at least 1.5 s, so both
// overlap and up to 22 particles are alive together. The life colour multiplies the starting grey:
// 0.5 times 1.3 ends at 0.65, so the smoke grows lighter while it fades.
Engine::ParticleEmitterSettings ParticleLooks::Smoke() {
    Engine::ParticleEmitterSettings s;
    s.duration = 1.0f;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 14}, {0.25f, 8}};
    s.lifetime = {1.5f, 2.5f};
    s.startSpeed = {0.5f, 1.5f};
    s.startSize = {0.8f, 1.3f};
    s.shape = Engine::ParticleShape::Sphere;
    s.shapeRadius = 0.6f;
    s.sizeOverLife = {{0.0f, 0.8f}, {1.0f, 2.5f}};
    s.startColors = {{0.35f, 0.35f, 0.35f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}};
    s.colorOverLife = {{0.0f, {1.0f, 1.0f, 1.0f, 0.75f}}, {1.0f, {1.3f, 1.3f, 1.3f, 0.0f}}};
    s.gravity = -0.06f;
    s.drag = 1.0f;
    s.maxParticles = 64;
    return s;
}

// One burst of 45 thrown out fast and slowed by strong drag. The size peaks at 0.3 of the
// lifetime: a particle that starts at 1.4 and lives 0.9 s reaches 1.68 after 0.27 s, then shrinks.
Engine::ParticleEmitterSettings ParticleLooks::Explosion() {
    Engine::ParticleEmitterSettings s;
    s.duration = 0.8f;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 45}};
    s.lifetime = {0.45f, 0.9f};
    s.startSpeed = {4.0f, 10.0f};
    s.startSize = {0.7f, 1.4f};
    s.shape = Engine::ParticleShape::Sphere;
    s.shapeRadius = 0.4f;
    s.sizeOverLife = {{0.0f, 0.6f}, {0.3f, 1.2f}, {1.0f, 0.4f}};
    // Fire that turns to dark smoke; alpha-blended so it reads on a bright battlefield.
    s.colorOverLife = {{0.0f, {1.0f, 0.95f, 0.6f, 1.0f}},
                       {0.25f, {1.0f, 0.55f, 0.12f, 0.95f}},
                       {0.6f, {0.45f, 0.2f, 0.1f, 0.8f}},
                       {1.0f, {0.25f, 0.22f, 0.2f, 0.0f}}};
    s.gravity = 0.1f;
    s.drag = 3.0f;
    s.maxParticles = 128;
    return s;
}

// The reds come from startColors; the life colours are white and change only the alpha. It holds
// until 0.7 of the lifetime, so a drop living 0.8 s starts to fade after 0.56 s.
Engine::ParticleEmitterSettings ParticleLooks::Blood() {
    Engine::ParticleEmitterSettings s;
    s.duration = 0.6f;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 24}};
    s.lifetime = {0.5f, 0.8f};
    s.startSpeed = {2.0f, 4.5f};
    s.startSize = {0.1f, 0.22f};
    s.shape = Engine::ParticleShape::Sphere;
    s.shapeRadius = 0.2f;
    s.startColors = {{0.6f, 0.02f, 0.02f, 1.0f}, {0.45f, 0.0f, 0.0f, 1.0f}};
    s.colorOverLife = {{0.0f, glm::vec4(1.0f)}, {0.7f, glm::vec4(1.0f)}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    s.gravity = 1.0f;
    s.maxParticles = 48;
    return s;
}

// Loops every 2 s with bursts at 0, 0.7 and 1.4 s, which leaves 0.6 s between the last burst and
// the first of the next round. With lifetimes up to 1.5 s at most three bursts overlap, 180
// particles, well within the limit of 400.
Engine::ParticleEmitterSettings ParticleLooks::Fireworks() {
    Engine::ParticleEmitterSettings s;
    s.duration = 2.0f;
    s.looping = true;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 60}, {0.7f, 60}, {1.4f, 60}};
    s.lifetime = {1.0f, 1.5f};
    s.startSpeed = {5.0f, 7.0f};
    s.startSize = {0.25f, 0.35f};
    s.shape = Engine::ParticleShape::Sphere;
    s.startColors = {
        {1.0f, 0.3f, 0.3f, 1.0f}, {0.3f, 1.0f, 0.4f, 1.0f}, {0.4f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.3f, 1.0f}};
    s.colorOverLife = {{0.0f, glm::vec4(1.0f)}, {0.6f, glm::vec4(1.0f)}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.4f}};
    s.gravity = 0.3f;
    s.drag = 1.0f;
    s.maxParticles = 400;
    s.blend = Engine::ParticleBlend::Additive;
    return s;
}

// The steady 40 a second living up to 0.25 s gives about 10 particles, and the burst of 4 adds to
// them at the start, so the glow is there from the first frame rather than building up.
Engine::ParticleEmitterSettings ParticleLooks::LaserGlow() {
    Engine::ParticleEmitterSettings s;
    s.duration = 0.35f;
    s.looping = true;
    s.emissionRate = 40.0f;
    s.bursts = {{0.0f, 4}};
    s.lifetime = {0.15f, 0.25f};
    s.startSpeed = {0.0f, 0.3f};
    s.startSize = {0.4f, 0.6f};
    s.shape = Engine::ParticleShape::Sphere;
    s.shapeRadius = 0.1f;
    s.sizeOverLife = {{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 0.2f}};
    s.colorOverLife = {{0.0f, {0.6f, 0.9f, 1.0f, 1.0f}}, {1.0f, {0.2f, 0.5f, 1.0f, 0.0f}}};
    s.maxParticles = 32;
    s.blend = Engine::ParticleBlend::Additive;
    return s;
}

void ParticleLooks::Add() {
    // The names are the keys that templates use, so renaming one here breaks the templates that
    // refer to it. The makers are kept as pointers and run only when their look is added.
    const struct {
        const char* name;
        Engine::ParticleEmitterSettings (*make)();
    } looks[] = {
        {"muzzleFlash", &MuzzleFlash}, {"flame", &Flame}, {"smoke", &Smoke},
        {"explosion", &Explosion},     {"blood", &Blood}, {"fireworks", &Fireworks},
        {"laserGlow", &LaserGlow},
    };
    for (const auto& look : looks) {
        // A preset already registered under the name is kept, and the maker is not called for it.
        if (!Engine::ParticlePresets::Find(look.name)) Engine::ParticlePresets::Add(look.name, look.make());
    }
}

namespace {
// Every program made with the game reads its templates with these looks.
[[maybe_unused]] const bool addedAtStart = (ParticleLooks::Add(), true);
}  // namespace

}  // namespace Core
