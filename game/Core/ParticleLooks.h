#pragma once

#include "engine/render/ParticleEmitterSettings.h"

namespace Core {

// The game's particle looks, which its templates name ("preset": "explosion"): muzzle
// flashes, the flamethrower's flame, smoke, explosions, blood, the win screen's fireworks and
// the laser's glow.
class ParticleLooks {
public:
    static Engine::ParticleEmitterSettings MuzzleFlash();
    static Engine::ParticleEmitterSettings Flame();
    static Engine::ParticleEmitterSettings Smoke();
    static Engine::ParticleEmitterSettings Explosion();
    static Engine::ParticleEmitterSettings Blood();
    static Engine::ParticleEmitterSettings Fireworks();
    static Engine::ParticleEmitterSettings LaserGlow();

    // Gives each look its name among the engine's particle presets; calling it again changes
    // nothing.
    static void Add();
};

}  // namespace Core
