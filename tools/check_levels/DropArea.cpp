/*
 * Casts rays straight down to classify points, then gathers a grid of them into counts and drop
 * points. The block circle is tested before cover, so a covered point is known to lie outside it.
 * The enemy may be null, and then nothing is blocked.
 */
#include "tools/check_levels/DropArea.h"

#include "engine/physics/PhysicsService.h"
#include "game/Core/EnemyManager.h"
#include "game/Utils/Util.h"

namespace Tools {

namespace {
constexpr float RayHeight = 150.0f;
constexpr float RayLength = 300.0f;
const glm::vec3 Down{0.0f, -1.0f, 0.0f};
}  // namespace

DropArea::DropArea(Engine::World& world, const Core::EnemyManager* enemy, Engine::LayerMask groundLayers)
    : world_(world), enemy_(enemy), groundLayers_(groundLayers) {}

DropArea::Spot DropArea::SpotAt(float x, float z) const {
    Engine::PhysicsService& physics = Engine::PhysicsService::Of(world_);
    const glm::vec3 origin{x, RayHeight, z};
    const auto ground = physics.Raycast(origin, Down, RayLength, groundLayers_, Engine::TriggerInteraction::Ignore);
    if (!ground) return Spot::NoGround;
    if (enemy_ && !enemy_->IsBaseDestroyed() && enemy_->IsInBlockRange(ground->point)) return Spot::Blocked;
    const auto first = physics.Raycast(origin, Down, RayLength, Engine::Layers::DefaultRaycastMask());
    // The height of the first hit decides: 0 is the ground itself, while a roof hit at 3 makes the
    // spot Covered.
    return !first || Utils::Util::IsEqual(first->point.y, 0.0f) ? Spot::Free : Spot::Covered;
}

DropArea::Samples DropArea::Sample(const glm::vec3& low, const glm::vec3& high, float spacing) const {
    Samples samples;
    // Samples cell centres: low 0, high 3 and spacing 1 give 0.5, 1.5 and 2.5. The spacing must be
    // above zero, or the loop cannot advance.
    for (float x = low.x + spacing / 2; x < high.x; x += spacing) {
        for (float z = low.z + spacing / 2; z < high.z; z += spacing) {
            const Spot spot = SpotAt(x, z);
            samples.groundPoints += spot != Spot::NoGround;
            samples.outsideCirclePoints += spot == Spot::Covered || spot == Spot::Free;
            if (spot == Spot::Free) samples.dropPoints.emplace_back(x, 0.0f, z);
        }
    }
    return samples;
}

}  // namespace Tools
