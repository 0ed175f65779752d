/*
 * Fires turret projectiles at units in a small physics world and checks their flight, whom they
 * hurt and when they vanish. A test places units, creates a projectile from its template, gives it
 * damage and a target, then steps the world and reads health, stun and position. Units start with
 * 100 health, so a loss shows the damage directly. An enemy unit is often put within reach to show
 * that only the player's side is affected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "ProjectileTurretTestWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/Damageables/Buildings/BallisticTurretProjectile.h"
#include "game/Core/Damageables/Buildings/StraightTurretProjectile.h"
#include "game/Core/Damageables/Buildings/TurretFreezingProjectile.h"

using namespace TurretTesting;
using Core::Damageables::Buildings::BallisticTurretProjectile;
using Core::Damageables::Buildings::StraightTurretProjectile;
using Core::Damageables::Buildings::TurretFreezingProjectile;

namespace {

constexpr const char* FREEZE_BOLT = "templates/turrets/projectiles/FreezeBolt.json";
constexpr const char* MORTAR_SHELL = "templates/turrets/projectiles/MortarShell.json";

struct ProjectileTest : TurretTest {
    // The fields replace values of the template for this one shot. The template must contain a T,
    // as the component is used without a check. Initialize comes before the first step, so the
    // shot has its damage and aim when it starts to move.
    template <class T>
    T& Shot(const char* path, glm::vec3 at, int damage, Engine::Transform& target, const nlohmann::json& fields = {}) {
        T& shot = *FromTemplate(path, at, fields).GetComponent<T>();
        shot.Initialize(damage, &target);
        return shot;
    }

    // A box without health standing in the way.
    Engine::SceneObject& Wall(glm::vec3 at) { return Box("Wall", at, {3, 3, 0.3f}); }

    // Steps until every projectile is gone; the game time then, or -1 after `seconds`.
    double StepUntilNoProjectile(float seconds) {
        // Measured in game time, so the limit does not depend on how fast the test runs.
        const double end = world.GetTime().time + seconds;
        while (world.GetTime().time < end) {
            Step();
            // Checked after the step, so the time returned is that of the step in which the last
            // projectile went. It is above zero and cannot be mistaken for the -1 of a timeout.
            if (Projectiles().empty()) return world.GetTime().time;
        }
        return -1.0;
    }

    // Something to aim at that has no health or body, for shots that should reach the ground or
    // nothing at all.
    Engine::Transform& Marker(glm::vec3 at) {
        Engine::SceneObject& marker = world.CreateObject("Marker");
        marker.GetTransform().SetPosition(at);
        return marker.GetTransform();
    }
};

using StraightTurretProjectileTest = ProjectileTest;
using TurretProjectileTest = ProjectileTest;
using TurretFreezingProjectileTest = ProjectileTest;
using BallisticTurretProjectileTest = ProjectileTest;

TEST_F(StraightTurretProjectileTest, FliesStraightAtThePointAboveItsTargetPastEverythingNotOnThePlayerSide) {
    TestUnit& victim = Soldier({0, 0, 8});
    // This unit at 3 m and the wall at 5 m both stand in the line of fire, so the shot only
    // reaches the victim if it passes through them.
    TestUnit& enemy = Soldier({0, 0, 3}, false);
    Wall({0, 1.5f, 5});
    // The shot starts at the same height as its aiming point, 1.5 above the unit's feet, so the
    // flight is level along z.
    auto& shot = Shot<StraightTurretProjectile>(GUN_BULLET, {0, 1.5f, 0}, 9, victim.GetTransform());
    EXPECT_LT(glm::distance(shot.GetTransform().Forward(), glm::vec3(0, 0, 1)), 1e-5f) << "aimed 1.5 above the unit";

    victim.GetTransform().SetPosition({0, 0, 6});  // it does not steer after the unit
    Step();
    const glm::vec3 first = shot.GetTransform().Position();
    EXPECT_NEAR(first.z, shot.Speed() * FRAME, 1e-4f);
    // The shot still faces along z, so the whole angle to an unrolled rotation in that direction
    // is its roll.
    EXPECT_NEAR(ProjectileTurret::AngleBetween(shot.GetTransform().Rotation(), Engine::LookRotation({0, 0, 1})),
                60.0f * FRAME, 0.01f)
        << "it rolls about its forward axis at 60 degrees a second";

    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
    // 100 - 9: one hit with the full damage.
    EXPECT_FLOAT_EQ(victim.CurrentHealth(), 91.0f);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_NE(world.FindByName("BulletHit"), nullptr) << "the impact effect plays where it hit";
}

TEST_F(TurretProjectileTest, ASingleTargetShotThatStrikesTheGroundHurtsEveryPlayerUnitAroundTheImpact) {
    // The impact is at the origin. The two near units stand about 1 m from it, the far one 2 m,
    // and the enemy 1 m, so distance spares the far unit and its side spares the enemy.
    TestUnit& near1 = Soldier({1.0f, 0, 0});
    TestUnit& near2 = Soldier({-0.7f, 0, 0.7f});
    TestUnit& far = Soldier({2.0f, 0, 0});
    TestUnit& enemy = Soldier({0, 0, -1.0f}, false);
    // Aimed straight down: the point 1.5 above the marker lies under the ground.
    auto& shot = Shot<StraightTurretProjectile>(GUN_BULLET, {0, 2.5f, 0}, 20, Marker({0, -4.0f, 0}));
    ASSERT_GE(shot.HitRadius(), 0.7f);
    StepSeconds(0.5f);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_FLOAT_EQ(near1.CurrentHealth(), 80.0f);
    EXPECT_FLOAT_EQ(near2.CurrentHealth(), 80.0f);
    EXPECT_FLOAT_EQ(far.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
}

TEST_F(TurretProjectileTest, AShotThatHitsNothingIsGoneAfterItsLifeTime) {
    // Level flight at a height of 3 with nothing in the way, so only the life time can end it. It
    // is checked at 0.45 s and at 0.55 s, on either side of the 0.5 s set here.
    Shot<StraightTurretProjectile>(GUN_BULLET, {0, 3, 0}, 5, Marker({0, 1.5f, 50}), {{"lifeTime", 0.5}});
    StepSeconds(0.45f);
    EXPECT_EQ(Projectiles().size(), 1u);
    StepSeconds(0.1f);
    EXPECT_TRUE(Projectiles().empty());
}

TEST_F(TurretFreezingProjectileTest, FreezesEveryPlayerUnitAroundTheHitAndDamagesTheOneHit) {
    TestUnit& victim = Soldier({0, 0, 4});
    TestUnit& neighbour = Soldier({1.0f, 0, 4.5f});
    // As far from the victim as the neighbour is, about 1.12 m, so only its side can explain why
    // it is not frozen.
    TestUnit& enemy = Soldier({-1.0f, 0, 4.5f}, false);
    auto& shot =
        Shot<TurretFreezingProjectile>(FREEZE_BOLT, {0, 1.5f, 0}, 6, victim.GetTransform(), {{"freezeDuration", 2}});
    ASSERT_FLOAT_EQ(shot.FreezeDuration(), 2.0f);
    // Stops at the hit itself, so the times below count from the start of the freeze: still
    // stunned after 1.9 s, free after 2.05 s. The comparison also rejects the -1 of a timeout.
    ASSERT_GT(StepUntilNoProjectile(1.0f), 0.0);
    EXPECT_FLOAT_EQ(victim.CurrentHealth(), 94.0f);
    EXPECT_FLOAT_EQ(neighbour.CurrentHealth(), 100.0f) << "a single-target bolt";
    EXPECT_TRUE(victim.IsStunned());
    EXPECT_TRUE(neighbour.IsStunned());
    EXPECT_FALSE(enemy.IsStunned());

    StepSeconds(1.9f);
    EXPECT_TRUE(victim.IsStunned());
    StepSeconds(0.15f);
    EXPECT_FALSE(victim.IsStunned());
    EXPECT_FALSE(neighbour.IsStunned());
}

TEST_F(BallisticTurretProjectileTest, LobsOnTheHighArcAndComesDownAtTheTargetsPositionAtLaunch) {
    const glm::vec3 launch{0, 2, 0};
    TestUnit& unit = Soldier({10, 0, 0});
    auto& shell = Shot<BallisticTurretProjectile>(MORTAR_SHELL, launch, 30, unit.GetTransform(), {{"speed", 12}});
    const glm::vec3 v = shell.LaunchVelocity();
    EXPECT_NEAR(glm::length(v), 12.0f, 1e-4f);
    EXPECT_GT(v.y, v.x) << "the higher of the two angles";
    // Nothing slows the shell sideways, so it needs 10 / v.x seconds to cover the 10 m. The height
    // at that moment, with half of 9.81 as the factor of the square, has to be the target's, which
    // is 0.
    const float flight = 10.0f / v.x;
    EXPECT_NEAR(launch.y + v.y * flight - 4.905f * flight * flight, 0.0f, 1e-3f);

    unit.GetTransform().SetPosition({10, 0, 6});  // it walks away; the shell keeps its course
    glm::vec3 last = shell.GetTransform().Position();
    float highest = last.y;
    // The time limit keeps a shell that never lands from looping forever; the assertion after the
    // loop tells the two endings apart.
    while (!Projectiles().empty() && world.GetTime().time < 5.0) {
        // Read before the step, because the projectile may be gone after it. The last position is
        // therefore one step short of the impact, which is why the checks on x and y leave some
        // room.
        last = Projectiles().front()->GetTransform().Position();
        highest = std::max(highest, last.y);
        Step();
    }
    ASSERT_TRUE(Projectiles().empty()) << "the shell landed";
    EXPECT_NEAR(last.x, 10.0f, 0.5f);
    EXPECT_NEAR(last.z, 0.0f, 1e-4f);
    EXPECT_LT(last.y, 0.6f);
    // At this speed the high arc peaks at about 8.5 m and the low one at about 2.2 m, so the
    // height also shows which of them was flown.
    EXPECT_GT(highest, 8.0f);
    EXPECT_FLOAT_EQ(unit.CurrentHealth(), 100.0f) << "6 m from the impact, outside the blast";
}

TEST_F(BallisticTurretProjectileTest, ATargetOutOfReachIsShotAtTheLongestThrowAndFallsShort) {
    // At 12 m/s from a height of 2 m the longest throw is roughly 16.6 m, so 40 m cannot be
    // reached. The answer is then a throw at 45 degrees towards the target, with equal parts up
    // and forward of about 8.5.
    const glm::vec3 v = BallisticTurretProjectile::HighArcVelocity({0, 2, 0}, {0, 0, 40}, 12.0f);
    EXPECT_NEAR(glm::length(v), 12.0f, 1e-4f);
    EXPECT_NEAR(v.y, v.z, 1e-4f);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    // A target directly below leaves no sideways direction to aim in. The exact comparison also
    // fails if a division by that zero distance gets into the result.
    const glm::vec3 straightUp = BallisticTurretProjectile::HighArcVelocity({3, 2, 3}, {3, 0, 3}, 12.0f);
    EXPECT_EQ(straightUp, glm::vec3(0, 12, 0));
}

TEST_F(BallisticTurretProjectileTest, AnAreaShellHurtsOnlyPlayerUnitsWithinItsRadius) {
    TestUnit& target = Soldier({5, 0, 0});
    // 1.5 m from the target, inside the radius of 2.2, while the next unit is 3.5 m away and
    // outside it. The enemy stands about 1.1 m away, so its side alone spares it.
    TestUnit& beside = Soldier({6.5f, 0, 0});
    TestUnit& outside = Soldier({5, 0, 3.5f});
    TestUnit& enemy = Soldier({4, 0, 0.5f}, false);
    auto& shell = Shot<BallisticTurretProjectile>(MORTAR_SHELL, {0, 2, 0}, 25, target.GetTransform());
    // The distances above only make sense for this radius, so a changed template stops the test
    // here instead of giving puzzling health values.
    ASSERT_NEAR(shell.HitRadius(), 2.2f, 1e-6f);
    StepSeconds(4.0f);
    ASSERT_TRUE(Projectiles().empty());
    EXPECT_FLOAT_EQ(target.CurrentHealth(), 75.0f);
    // The same loss as the target's: the damage does not fall off with distance inside the radius.
    EXPECT_FLOAT_EQ(beside.CurrentHealth(), 75.0f);
    EXPECT_FLOAT_EQ(outside.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
}

}  // namespace
