/*
 * Builds emitter settings for a fixed set of effects, each in its own function that starts from
 * the default settings and overrides some fields. A name table ties these functions to text names,
 * and both Find and Names read that one table, so a listed name can always be found.
 * ParticleSystem consumes the results: its emission code reads the bursts, rate and shape, and its
 * billboards multiply the size and color curves into each particle's starting values.
 */
#include "engine/render/ParticlePresets.h"

namespace Engine {

namespace {
using Maker = ParticleEmitterSettings (*)();
// Holds a function pointer instead of finished settings, so the table can be constexpr and
// settings are built only on request.
struct NamedPreset {
    const char* name;
    Maker make;
};
// A new preset needs a row here to be reachable by name; the row order is also the order Names
// returns.
constexpr NamedPreset kPresets[] = {
    {"muzzleFlash", &ParticlePresets::MuzzleFlash}, {"flame", &ParticlePresets::Flame},
    {"smoke", &ParticlePresets::Smoke},             {"explosion", &ParticlePresets::Explosion},
    {"blood", &ParticlePresets::Blood},             {"fireworks", &ParticlePresets::Fireworks},
    {"laserGlow", &ParticlePresets::LaserGlow},
};
}  // namespace

ParticleEmitterSettings ParticlePresets::MuzzleFlash() {
    ParticleEmitterSettings s;
    s.duration = 0.1f;
    // With a rate of zero, particles come from the burst list alone.
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 6}};
    s.lifetime = {0.05f, 0.1f};
    s.startSpeed = {1.0f, 3.0f};
    s.startSize = {0.25f, 0.45f};
    s.coneAngle = 15.0f;
    s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.3f}};
    s.colorOverLife = {{0.0f, {1.0f, 0.95f, 0.7f, 1.0f}}, {1.0f, {1.0f, 0.5f, 0.1f, 0.0f}}};
    s.maxParticles = 32;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleEmitterSettings ParticlePresets::Flame() {
    ParticleEmitterSettings s;
    s.duration = 1.0f;
    s.looping = true;
    // At 70 particles a second living at most 0.5 s, about 35 are alive at once, which leaves
    // headroom under the cap of 64.
    s.emissionRate = 70.0f;
    s.lifetime = {0.35f, 0.5f};
    s.startSpeed = {6.0f, 8.0f};
    s.startSize = {0.2f, 0.35f};
    s.coneAngle = 8.0f;
    s.shapeRadius = 0.05f;
    // These are factors on the starting size, so a particle that starts at 0.2 heads towards 0.8.
    s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 4.0f}};
    s.colorOverLife = {{0.0f, {1.0f, 0.95f, 0.55f, 0.9f}},
                       {0.35f, {1.0f, 0.55f, 0.1f, 0.85f}},
                       {1.0f, {0.45f, 0.12f, 0.05f, 0.0f}}};
    // ParticleSystem applies gravity downwards, so a negative factor makes the particles
    // accelerate upwards.
    s.gravity = -0.15f;
    s.drag = 0.8f;
    s.maxParticles = 64;
    return s;
}

ParticleEmitterSettings ParticlePresets::Smoke() {
    ParticleEmitterSettings s;
    s.duration = 1.0f;
    s.emissionRate = 0.0f;
    // The two bursts total 22 particles, and the second falls well inside the one-second duration;
    // a burst timed past the duration would not fire.
    s.bursts = {{0.0f, 14}, {0.25f, 8}};
    s.lifetime = {1.5f, 2.5f};
    s.startSpeed = {0.5f, 1.5f};
    s.startSize = {0.8f, 1.3f};
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.6f;
    s.sizeOverLife = {{0.0f, 0.8f}, {1.0f, 2.5f}};
    s.startColors = {{0.35f, 0.35f, 0.35f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}};
    // The curve multiplies the starting grey, so values above 1 brighten it: 0.35 times 1.3 gives
    // about 0.46 near the end of life.
    s.colorOverLife = {{0.0f, {1.0f, 1.0f, 1.0f, 0.75f}}, {1.0f, {1.3f, 1.3f, 1.3f, 0.0f}}};
    s.gravity = -0.06f;
    s.drag = 1.0f;
    s.maxParticles = 64;
    return s;
}

ParticleEmitterSettings ParticlePresets::Explosion() {
    ParticleEmitterSettings s;
    s.duration = 0.8f;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 45}};
    s.lifetime = {0.45f, 0.9f};
    s.startSpeed = {4.0f, 10.0f};
    s.startSize = {0.7f, 1.4f};
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.4f;
    s.sizeOverLife = {{0.0f, 0.6f}, {0.3f, 1.2f}, {1.0f, 0.4f}};
    // Fire that turns to dark smoke; alpha-blended so it reads on a bright battlefield.
    s.colorOverLife = {{0.0f, {1.0f, 0.95f, 0.6f, 1.0f}},
                       {0.25f, {1.0f, 0.55f, 0.12f, 0.95f}},
                       {0.6f, {0.45f, 0.2f, 0.1f, 0.8f}},
                       {1.0f, {0.25f, 0.22f, 0.2f, 0.0f}}};
    s.gravity = 0.1f;
    // Strong drag brakes the fast start: a 0.1 s step keeps 1 - 3 * 0.1 = 0.7 of the velocity.
    s.drag = 3.0f;
    s.maxParticles = 128;
    return s;
}

ParticleEmitterSettings ParticlePresets::Blood() {
    ParticleEmitterSettings s;
    s.duration = 0.6f;
    s.emissionRate = 0.0f;
    s.bursts = {{0.0f, 24}};
    s.lifetime = {0.5f, 0.8f};
    s.startSpeed = {2.0f, 4.5f};
    s.startSize = {0.1f, 0.22f};
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.2f;
    s.startColors = {{0.6f, 0.02f, 0.02f, 1.0f}, {0.45f, 0.0f, 0.0f, 1.0f}};
    // White keys leave the random starting red untouched up to 70% of the lifetime; after that
    // only alpha changes.
    s.colorOverLife = {{0.0f, glm::vec4(1.0f)}, {0.7f, glm::vec4(1.0f)}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    s.gravity = 1.0f;
    s.maxParticles = 48;
    return s;
}

ParticleEmitterSettings ParticlePresets::Fireworks() {
    ParticleEmitterSettings s;
    s.duration = 2.0f;
    s.looping = true;
    s.emissionRate = 0.0f;
    // Particles live at most 1.5 s, so no more than three bursts overlap, even across the loop
    // point: about 180 particles against a cap of 400.
    s.bursts = {{0.0f, 60}, {0.7f, 60}, {1.4f, 60}};
    s.lifetime = {1.0f, 1.5f};
    s.startSpeed = {5.0f, 7.0f};
    s.startSize = {0.25f, 0.35f};
    s.shape = ParticleShape::Sphere;
    s.startColors = {{1.0f, 0.3f, 0.3f, 1.0f}, {0.3f, 1.0f, 0.4f, 1.0f}, {0.4f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.3f, 1.0f}};
    s.colorOverLife = {{0.0f, glm::vec4(1.0f)}, {0.6f, glm::vec4(1.0f)}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    s.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.4f}};
    s.gravity = 0.3f;
    s.drag = 1.0f;
    s.maxParticles = 400;
    s.blend = ParticleBlend::Additive;
    return s;
}

ParticleEmitterSettings ParticlePresets::LaserGlow() {
    ParticleEmitterSettings s;
    s.duration = 0.35f;
    s.looping = true;
    s.emissionRate = 40.0f;
    // The burst repeats at the start of every 0.35 s cycle, on top of the steady rate.
    s.bursts = {{0.0f, 4}};
    s.lifetime = {0.15f, 0.25f};
    s.startSpeed = {0.0f, 0.3f};
    s.startSize = {0.4f, 0.6f};
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.1f;
    s.sizeOverLife = {{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 0.2f}};
    s.colorOverLife = {{0.0f, {0.6f, 0.9f, 1.0f, 1.0f}}, {1.0f, {0.2f, 0.5f, 1.0f, 0.0f}}};
    s.maxParticles = 32;
    s.blend = ParticleBlend::Additive;
    return s;
}

// Scans the table for an exact, case-sensitive match and returns a newly built copy that the
// caller may change freely. An unknown or empty name gives nullopt.
std::optional<ParticleEmitterSettings> ParticlePresets::Find(std::string_view name) {
    for (const NamedPreset& p : kPresets) {
        if (name == p.name) return p.make();
    }
    return std::nullopt;
}

std::vector<std::string> ParticlePresets::Names() {
    std::vector<std::string> names;
    for (const NamedPreset& p : kPresets) names.emplace_back(p.name);
    return names;
}

}  // namespace Engine
