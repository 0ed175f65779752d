/*
 * Keeps one process-wide table of 32 layer names, where an empty string marks a free slot. Name
 * fills a slot once, and the lookups and GetMask search the table from layer 0 upwards. Names have
 * to be registered before a lookup or mask uses them.
 */
#include "engine/scene/Layers.h"

#include <stdexcept>

namespace Engine {

namespace {

std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = {"Default", "TransparentFX", "Ignore Raycast",
                                                           "",        "Water",         "UI"};
    return names;
}

}  // namespace

void Layers::Name(int layer, std::string_view name) {
    if (!IsValid(layer)) throw std::invalid_argument("layer " + std::to_string(layer) + " is outside 0..31");
    if (name.empty()) throw std::invalid_argument("layer " + std::to_string(layer) + " needs a name");
    std::string& slot = Names()[layer];
    // Comes before the taken-slot check, so repeating a layer's own name is accepted.
    if (slot == name) return;
    if (!slot.empty())
        throw std::invalid_argument("layer " + std::to_string(layer) + " is \"" + slot + "\" already, not \"" +
                                    std::string(name) + "\"");
    if (const auto existing = NameToLayer(name))
        throw std::invalid_argument("layer name \"" + std::string(name) + "\" is already used by layer " +
                                    std::to_string(*existing));
    slot = std::string(name);
}

std::optional<int> Layers::NameToLayer(std::string_view name) {
    // Free slots hold "", so an empty name would otherwise match one, at first layer 3.
    if (name.empty()) return std::nullopt;
    for (int i = 0; i < Count; ++i) {
        if (Names()[i] == name) return i;
    }
    return std::nullopt;
}

std::string_view Layers::LayerToName(int layer) {
    if (!IsValid(layer)) return {};
    return Names()[layer];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (auto name : names) {
        const auto layer = NameToLayer(name);
        if (!layer) throw std::invalid_argument("no layer is called \"" + std::string(name) + "\"");
        // "Water" (4) and "UI" (5) give 16 | 32 = 48.
        mask.value |= 1u << *layer;
    }
    return mask;
}

LayerMask Layers::MaskOf(int layer) {
    if (!IsValid(layer)) throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    // The unsigned 1u keeps the shift for layer 31 out of a sign bit.
    return {1u << layer};
}

}  // namespace Engine
