#pragma once

#include "engine/render/ParticleEmitterSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The particle looks the game's content names: "muzzleFlash", "flame", "smoke",
// "explosion", "blood", "fireworks", "laserGlow".
class ParticlePresets {
public:
    static ParticleEmitterSettings MuzzleFlash();
    static ParticleEmitterSettings Flame();
    static ParticleEmitterSettings Smoke();
    static ParticleEmitterSettings Explosion();
    static ParticleEmitterSettings Blood();
    static ParticleEmitterSettings Fireworks();
    static ParticleEmitterSettings LaserGlow();

    static std::optional<ParticleEmitterSettings> Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace Engine
