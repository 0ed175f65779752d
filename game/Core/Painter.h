#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/Core/Damageables/Side.h"
#include "game/Core/Damageables/Units/BloodEffectsPool.h"
#include "game/Utils/Singleton.h"

namespace Core {

// Shows a blood burst where a unit dies, from the pool of the unit's side.
class Painter : public Utils::Singleton<Painter> {
    SIEGEDROP_COMPONENT("Core.Painter")

public:
    static constexpr float SplatHeight = 0.3f;
    static constexpr float SplatDuration = 5.0f;

    // A burst on the ground under `position` (at height 0.3), turned at random about the
    // vertical axis, back in its pool 5 s later.
    void DrawSplat(const glm::vec3& position, Damageables::Side side);

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        v("enemyPool", enemyPool);
        v("playerPool", playerPool);
    }

private:
    Engine::Ref<Damageables::Units::BloodEffectsPool> enemyPool;
    Engine::Ref<Damageables::Units::BloodEffectsPool> playerPool;
};

}  // namespace Core
