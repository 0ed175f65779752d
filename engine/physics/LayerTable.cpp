/*
 * Maps layer numbers to unique names and turns either into bits of a mask. Lookups scan the names
 * in order, and an empty string marks a layer without a name.
 */
#include "engine/physics/LayerTable.h"

#include <stdexcept>

namespace Engine {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

void LayerTable::SetName(int layer, std::string_view name) {
    if (!IsValidLayer(layer))
        throw std::invalid_argument("layer " + std::to_string(layer) + " is outside 0..31");
    if (name.empty()) throw std::invalid_argument("layer " + std::to_string(layer) + " needs a name");
    // Giving a layer the name it already has passes; only another layer's name is refused.
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer)
        throw std::invalid_argument("layer name \"" + std::string(name) + "\" is already used by layer " +
                                    std::to_string(existing));
    names_[layer] = std::string(name);
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this check an empty name would match layer 3 of
    // a new table.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    if (!IsValidLayer(layer)) throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    return names_[layer];
}

LayerMask LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) throw std::invalid_argument("unknown layer \"" + std::string(name) + "\"");
        // With the names set in the constructor, "Default" and "Water" give 1 | 16 = 17; an empty
        // list gives 0.
        mask |= MaskOf(layer);
    }
    return mask;
}

LayerMask LayerTable::MaskOf(int layer) {
    if (!IsValidLayer(layer)) throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    return LayerMask{1} << layer;
}

} // namespace Engine
