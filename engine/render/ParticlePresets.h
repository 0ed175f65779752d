#pragma once

#include "engine/render/ParticleEmitterSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The particle looks that data files name ("preset": "explosion"), each a whole set of
// emitter settings that a file's own fields then change. The engine has none of its own; the
// game adds its looks at start-up, before any template is read.
class ParticlePresets {
public:
    // Throws std::invalid_argument for an empty name or one that is taken.
    static void Add(std::string name, ParticleEmitterSettings settings);

    // Names are exact ("Flame" is not "flame").
    static std::optional<ParticleEmitterSettings> Find(std::string_view name);
    // In the order they were added.
    static std::vector<std::string> Names();
};

}  // namespace Engine
