#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A set of physics layers, one bit per layer.
struct LayerMask {
    std::uint32_t value = 0;
    constexpr LayerMask(std::uint32_t bits = 0) : value(bits) {}
    constexpr operator std::uint32_t() const { return value; }
    constexpr LayerMask& operator|=(std::uint32_t bits) { return value |= bits, *this; }
    constexpr LayerMask& operator&=(std::uint32_t bits) { return value &= bits, *this; }
    bool Contains(int layer) const { return (value >> (static_cast<unsigned>(layer) % 32u)) & 1u; }
    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    static LayerMask Of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers) m.value |= 1u << (static_cast<unsigned>(l) % 32u);
        return m;
    }
};

// The names of the 32 physics layers, shared by data files and the physics queries. The
// engine names its own ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); the
// game names the rest at start-up, before any scene is read.
//
// A name no layer has is never taken for a layer: NameToLayer answers none, GetMask throws
// std::invalid_argument naming it, and a data file that uses it fails naming its field.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;

    // Names a layer. Throws std::invalid_argument for a layer outside 0..31, an empty name,
    // a layer that has another name already, or a name another layer has. Naming a layer
    // again with its own name changes nothing.
    static void Name(int layer, std::string_view name);

    static std::optional<int> NameToLayer(std::string_view name);
    // Empty for a layer without a name and for a number outside 0..31.
    static std::string_view LayerToName(int layer);
    // Throws std::invalid_argument naming the first name no layer has.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    static constexpr bool IsValid(int layer) { return layer >= 0 && layer < Count; }
    // The one layer's bit; throws std::out_of_range outside 0..31.
    static LayerMask MaskOf(int layer);
    // What ray casts see when no mask is given: every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastMask() { return {~(1u << IgnoreRaycast)}; }
};

}  // namespace Engine
