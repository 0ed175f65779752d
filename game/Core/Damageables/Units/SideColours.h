#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"

namespace Core::Damageables::Units {

// Paints a unit's uniform and trim in its side's colours when the unit is created, so the
// enemy variant of a template shares the player body and only names other colours.
class SideColours : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.SideColours")

public:
    std::vector<Engine::Ref<Engine::MeshRenderer>> uniformParts;
    glm::vec4 uniformColor{0.18f, 0.44f, 0.84f, 1.0f};
    std::vector<Engine::Ref<Engine::MeshRenderer>> trimParts;
    glm::vec4 trimColor{0.10f, 0.25f, 0.55f, 1.0f};

    void VisitFields(Engine::FieldVisitor& v) override {
        v("uniformParts", uniformParts);
        v("uniformColor", uniformColor);
        v("trimParts", trimParts);
        v("trimColor", trimColor);
    }

protected:
    void OnCreated() override;
};

}  // namespace Core::Damageables::Units
