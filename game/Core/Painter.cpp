/*
 * Takes a burst from the pool of the dead unit's side, plays it and schedules its return to that
 * same pool.
 */
#include "game/Core/Painter.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/World.h"
#include "game/Utils/Util.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(Painter);

using Damageables::Units::BloodEffectsPool;
using Damageables::Units::BloodPool;

void Painter::DrawSplat(const glm::vec3& position, Damageables::Side side) {
    const float heading = GetWorld().GetRandom().Range(-180.0f, 180.0f);
    const glm::quat rotation = Engine::EulerDegrees({0.0f, heading, 0.0f});
    Engine::Ref<BloodEffectsPool> pool = side == Damageables::Side::Enemy ? enemyPool : playerPool;
    if (!pool) {
        Engine::Log::Warning("Painter: no blood pool for this side");
        return;
    }
    BloodPool* burst = pool->Get({position.x, SplatHeight, position.z}, rotation);
    // With no burst to show, nothing is scheduled either.
    if (!burst) return;
    burst->Play();
    // The delayed call holds checked references, because the pool or the burst may be gone when
    // the time is up.
    Engine::Ref<BloodPool> shown(burst);
    Utils::Util::InvokeU(
        *this,
        [pool, shown] {
            if (pool && shown) pool->PutToPool(*shown.Get());
        },
        SplatDuration);
}

}  // namespace Core
