/*
 * Builds three fixed particle settings, each by filling a default-made settings object and
 * returning it by value, so a test may change its copy freely. Fireball and SmokePuff emit through
 * timed bursts with a zero rate, while FlameJet loops with a steady rate and no bursts. Fields
 * left unset keep the defaults of the settings type.
 */
#pragma once

#include "engine/render/ParticleEmitterSettings.h"

// Particle settings for the renderer's tests, alike to what a battle shows: a bright fireball
// that dies out, a puff of smoke and a looping jet of flame.
namespace RenderTesting {

inline Engine::ParticleEmitterSettings Fireball() {
    Engine::ParticleEmitterSettings s;
    s.duration = 0.8f;
    s.emissionRate = 0.0f;
    // With a rate of zero, this burst at time zero supplies the particles: 45 at once, well below
    // the cap of 128.
    s.bursts = {{0.0f, 45}};
    s.lifetime = {0.45f, 0.9f};
    s.startSpeed = {4.0f, 10.0f};
    s.startSize = {0.7f, 1.4f};
    s.shape = Engine::ParticleShape::Sphere;
    s.shapeRadius = 0.4f;
    s.sizeOverLife = {{0.0f, 0.6f}, {0.3f, 1.2f}, {1.0f, 0.4f}};
    s.colorOverLife = {{0.0f, {1.0f, 0.95f, 0.6f, 1.0f}},
                       {0.25f, {1.0f, 0.55f, 0.12f, 0.95f}},
                       {0.6f, {0.45f, 0.2f, 0.1f, 0.8f}},
                       {1.0f, {0.25f, 0.22f, 0.2f, 0.0f}}};
    s.gravity = 0.1f;
    s.drag = 3.0f;
    s.maxParticles = 128;
    return s;
}

inline Engine::ParticleEmitterSettings SmokePuff() {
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
    // The bursts give 14 + 8 = 22 particles. The first 14 live at least 1.5 s and so are still
    // alive when the second burst comes at 0.25 s, yet the cap is not reached.
    s.maxParticles = 64;
    return s;
}

inline Engine::ParticleEmitterSettings FlameJet() {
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
    // At 70 particles a second living at most 0.5 s, about 35 are alive at once, so the cap does
    // not thin the jet.
    s.maxParticles = 64;
    return s;
}

}  // namespace RenderTesting
