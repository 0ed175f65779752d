/*
 * Checks turret and projectile template files as data, so a wrong component type, layer or physics
 * flag in one of them fails here. The first test puts each listed turret near a soldier and steps
 * the world until shots, damage and stun can be seen. The second inspects projectile templates
 * without firing them, and the last walks the turret folder, so a newly added file is tried
 * without being listed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProjectileTurretTestWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/Damageables/Buildings/BallisticTurretProjectile.h"
#include "game/Core/Damageables/Buildings/BuildingHealthBar.h"
#include "game/Core/Damageables/Buildings/StraightTurretProjectile.h"
#include "game/Core/Damageables/Buildings/TurretFreezingProjectile.h"

using namespace TurretTesting;

namespace {

using ProjectileTurretTemplates = TurretTest;

// `projectile` is the full type name that each shot must report, and `freezes` says whether the
// target must be seen stunned.
struct TurretTemplate {
    const char* path;
    const char* projectile;
    bool freezes;
};

const TurretTemplate TURRETS[] = {
    {"templates/turrets/GunTurret.json", "Core.Damageables.Buildings.StraightTurretProjectile", false},
    {"templates/turrets/Mortar.json", "Core.Damageables.Buildings.BallisticTurretProjectile", false},
    {"templates/turrets/FreezeTurret.json", "Core.Damageables.Buildings.TurretFreezingProjectile", true},
};

TEST_F(ProjectileTurretTemplates, EachTurretShootsItsKindOfProjectileAtAUnitInItsRange) {
    for (const TurretTemplate& t : TURRETS) {
        SCOPED_TRACE(t.path);
        Engine::SceneObject& object = FromTemplate(t.path, {0, 0, 0});
        ProjectileTurret& turret = *object.GetComponent<ProjectileTurret>();
        EXPECT_EQ(turret.GetSide(), Core::Damageables::Side::Enemy);
        EXPECT_GT(turret.InitialPartCount(), 0);
        EXPECT_NE(object.GetComponentInChildren<Core::Damageables::Buildings::BuildingHealthBar>(), nullptr);
        EXPECT_EQ(object.Layer(), *Engine::Layers::NameToLayer("Building"));
        ASSERT_GT(turret.AttackRange(), 4.5f) << "a turret outranges the soldiers at its walls";

        // Off to the side, so the head has to turn first.
        TestUnit& unit = Soldier({turret.AttackRange() - 1.0f, 0, 1.0f}, true, {{"initialHealth", 1000}});
        bool sawProjectile = false, frozen = false;
        for (int frame = 0; frame < static_cast<int>(5.0f / FRAME); ++frame) {
            Step();
            for (TurretProjectile* shot : Projectiles()) {
                sawProjectile = true;
                EXPECT_EQ(shot->TypeName(), t.projectile);
                EXPECT_EQ(shot->Object().Layer(), *Engine::Layers::NameToLayer("Projectile"));
            }
            // Latched over the frames, because a stun may have worn off again by the last one.
            frozen = frozen || unit.IsStunned();
        }
        EXPECT_TRUE(sawProjectile);
        EXPECT_LT(unit.CurrentHealth(), 1000.0f);
        EXPECT_EQ(frozen, t.freezes);
        world.DestroyImmediate(object);
        world.DestroyImmediate(unit.Object());
        // Shots are world objects of their own, so any left over would be checked against the next
        // turret's type name.
        for (TurretProjectile* shot : Projectiles()) world.DestroyImmediate(shot->Object());
    }
}

TEST_F(ProjectileTurretTemplates, EveryProjectileTemplateIsAKinematicTriggerOnTheProjectileLayer) {
    for (const char* path :
         {"templates/turrets/projectiles/GunBullet.json", "templates/turrets/projectiles/MortarShell.json",
          "templates/turrets/projectiles/FreezeBolt.json"}) {
        SCOPED_TRACE(path);
        Engine::SceneObject& object = FromTemplate(path, {0, 20, 0});
        ASSERT_NE(object.GetComponent<TurretProjectile>(), nullptr);
        const auto* collider = object.GetComponent<Engine::Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->IsTrigger());
        const auto* body = object.GetComponent<Engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_EQ(object.Layer(), *Engine::Layers::NameToLayer("Projectile"));
    }
}

TEST_F(ProjectileTurretTemplates, EveryTurretFileLoadsAndInstantiates) {
    const std::filesystem::path folder = Testing::SourceDir() / "assets" / "templates" / "turrets";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string path =
            std::filesystem::relative(entry.path(), Testing::SourceDir() / "assets").generic_string();
        SCOPED_TRACE(path);
        // The expectation is per file, so one template that throws is reported under its trace and
        // the rest are still tried.
        EXPECT_NO_THROW(Engine::Instantiate(*Engine::Assets::LoadTemplate(path), glm::vec3(0, 30, 0)));
        ++files;
    }
    // A lower bound lets files be added, while an empty folder cannot pass with nothing tried.
    EXPECT_GE(files, 3);
    EXPECT_NO_THROW(Step());
}

}  // namespace
