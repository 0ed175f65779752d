/*
 * Flies a shell along a parabola worked out once at launch. Initialize fixes the launch point and
 * velocity, and OnUpdate then derives each position from the shell's total age instead of adding
 * steps, so frame length does not bend the path and a target that moves after launch is not
 * followed.
 */
#include "game/Core/Damageables/Buildings/BallisticTurretProjectile.h"

#include <cmath>

#include "engine/scene/World.h"

namespace Core::Damageables::Buildings {

SIEGEDROP_REGISTER_COMPONENT(BallisticTurretProjectile);

namespace {
constexpr double LONGEST_THROW_ANGLE = 3.14159265358979323846 / 4.0;
constexpr double MIN_HORIZONTAL_DISTANCE = 1e-4;
}  // namespace

void BallisticTurretProjectile::Initialize(int dmg, Engine::Transform* enemyTarget) {
    TurretProjectile::Initialize(dmg, enemyTarget);
    launchPoint = GetTransform().Position();
    age = 0.0f;
    if (!enemyTarget) return;
    launchVelocity = HighArcVelocity(launchPoint, enemyTarget->Position(), speed);
}

glm::vec3 BallisticTurretProjectile::HighArcVelocity(const glm::vec3& from, const glm::vec3& landing, float speed) {
    const double dx = static_cast<double>(landing.x) - from.x;
    const double dz = static_cast<double>(landing.z) - from.z;
    const double x = std::sqrt(dx * dx + dz * dz);
    const double v = speed;
    // Both g * x and x are divisors below, so a target almost straight underneath needs its own
    // answer.
    if (x < MIN_HORIZONTAL_DISTANCE) return {0.0f, speed, 0.0f};  // straight up, and back down on the spot

    const double g = GRAVITY;
    const double y = -static_cast<double>(from.y);  // the shell lands at world height 0
    // At speed 10 from height 0 to a point 5 away this is 10000 - 2406 = 7594, root 87.1, so the
    // angle is atan(187.1 / 49.05), about 75 degrees; subtracting the root would give the flat 15.
    const double discriminant = v * v * v * v - g * (g * x * x + 2.0 * y * v * v);
    const double angle =
        discriminant >= 0.0 ? std::atan((v * v + std::sqrt(discriminant)) / (g * x)) : LONGEST_THROW_ANGLE;
    const double horizontal = v * std::cos(angle);
    return {static_cast<float>(horizontal * dx / x), static_cast<float>(v * std::sin(angle)),
            static_cast<float>(horizontal * dz / x)};
}

void BallisticTurretProjectile::OnUpdate() {
    age += GetWorld().DeltaTime();
    const float drop = -0.5f * GRAVITY * age * age;
    GetTransform().SetPosition(launchPoint + age * launchVelocity + glm::vec3(0.0f, drop, 0.0f));
}

}  // namespace Core::Damageables::Buildings
