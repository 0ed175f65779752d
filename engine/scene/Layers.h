#pragma once

#include <array>
#include <cstdint>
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

// The 32 layer names of the game, shared by data files and the physics queries.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;

    static std::optional<int> NameToLayer(std::string_view name);
    static std::string_view LayerToName(int layer);
    // Every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastMask() { return {~(1u << IgnoreRaycast)}; }
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
