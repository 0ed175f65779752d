/*
 * Translates between layer names and their bit positions by searching one fixed table.
 */
#include "engine/scene/Layers.h"

namespace Engine {

namespace {
// The game's layers; empty names are free slots.
constexpr std::array<std::string_view, Layers::Count> Names = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Ground", "PlayerUnit", "EnemyUnit", "Building", "Projectile", "Trap", "Skill", "Debris",
};
}  // namespace

std::optional<int> Layers::NameToLayer(std::string_view name) {
    // Free slots hold empty names, so an empty name would otherwise match slot 3.
    if (name.empty()) return std::nullopt;
    for (int i = 0; i < Count; ++i) {
        if (Names[i] == name) return i;
    }
    return std::nullopt;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return Names[layer];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (auto name : names) {
        // Unknown names add no bit; "Ground" is slot 8 and adds 256.
        if (auto layer = NameToLayer(name)) mask.value |= 1u << *layer;
    }
    return mask;
}

}  // namespace Engine
