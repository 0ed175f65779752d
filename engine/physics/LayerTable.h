#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

// The 32 named collision layers. Layers 0, 1, 2, 4 and 5 carry the usual built-in
// names; the game names its own (ground, units, buildings, ...) in the free slots.
class LayerTable {
public:
    static constexpr int LayerCount = 32;
    static constexpr int DefaultLayer = 0;
    static constexpr int IgnoreRaycastLayer = 2;

    // What ray casts see when no mask is given: every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastMask = ~(LayerMask{1} << IgnoreRaycastLayer);

    LayerTable();

    // Names a layer. Throws std::invalid_argument for a layer outside 0..31, an empty
    // name, or a name another layer already has.
    void SetName(int layer, std::string_view name);

    // The layer of that name, or -1 when no layer has it.
    int NameToLayer(std::string_view name) const;

    // The layer's name, empty when it has none. Throws std::out_of_range outside 0..31.
    const std::string& LayerToName(int layer) const;

    // The mask of the named layers. Throws std::invalid_argument naming an unknown layer.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

    static LayerMask MaskOf(int layer);
    static bool IsValidLayer(int layer) { return layer >= 0 && layer < LayerCount; }

private:
    std::array<std::string, LayerCount> names_;
};

} // namespace Engine
