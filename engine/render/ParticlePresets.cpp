/*
 * Keeps one list of named particle settings for the whole process, guarded by a mutex. Find and
 * Names return copies, so callers hold nothing that points into the list once the lock is
 * released.
 */
#include "engine/render/ParticlePresets.h"

#include <mutex>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

struct NamedPreset {
    std::string name;
    ParticleEmitterSettings settings;
};

// Made on first use, so presets can be added even while other static objects are being set up.
std::mutex& PresetsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<NamedPreset>& Presets() {
    static std::vector<NamedPreset> presets;
    return presets;
}

// The caller must hold the mutex. The pointer lasts only until the list next grows.
const NamedPreset* Lookup(std::string_view name) {
    for (const NamedPreset& preset : Presets()) {
        if (preset.name == name) return &preset;
    }
    return nullptr;
}

}  // namespace

void ParticlePresets::Add(std::string name, ParticleEmitterSettings settings) {
    if (name.empty()) throw std::invalid_argument("a particle preset needs a name");
    std::lock_guard lock(PresetsMutex());
    // Checked under the same lock as the insertion, so two threads cannot both add one name.
    if (Lookup(name)) throw std::invalid_argument("the particle preset \"" + name + "\" exists already");
    Presets().push_back({std::move(name), std::move(settings)});
}

std::optional<ParticleEmitterSettings> ParticlePresets::Find(std::string_view name) {
    std::lock_guard lock(PresetsMutex());
    if (const NamedPreset* preset = Lookup(name)) return preset->settings;
    return std::nullopt;
}

std::vector<std::string> ParticlePresets::Names() {
    std::lock_guard lock(PresetsMutex());
    std::vector<std::string> names;
    for (const NamedPreset& preset : Presets()) names.push_back(preset.name);
    return names;
}

}  // namespace Engine
