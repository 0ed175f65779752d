#pragma once

#include "engine/render/SceneRenderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace Core::Damageables::Units {

// The blood burst shown where a unit dies; the painter hands it out from a pool.
class BloodPool : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.Damageables.Units.BloodPool")

public:
    void Play();

    void VisitFields(Engine::FieldVisitor& v) override { v("particleSystem", particleSystem); }

private:
    Engine::Ref<Engine::ParticleEffect> particleSystem;
};

}  // namespace Core::Damageables::Units
