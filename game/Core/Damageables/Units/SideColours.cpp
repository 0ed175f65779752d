/*
 * Applies the uniform and trim colours once at creation, skipping empty references; later colour
 * changes are not picked up.
 */
#include "game/Core/Damageables/Units/SideColours.h"

namespace Core::Damageables::Units {

SIEGEDROP_REGISTER_COMPONENT(SideColours);

void SideColours::OnCreated() {
    for (const auto& part : uniformParts) {
        if (part) part->color = uniformColor;
    }
    for (const auto& part : trimParts) {
        if (part) part->color = trimColor;
    }
}

}  // namespace Core::Damageables::Units
