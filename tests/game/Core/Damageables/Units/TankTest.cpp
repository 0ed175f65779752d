/*
 * Checks a tank's cannon shot and what its death does to timed effects, in a small live world. The
 * attack is called directly, so damage and cooldown are read before a frame has run; stepping then
 * outlasts the explosion. The death test puts a tank and a war robot through the same sequence,
 * with the robot as the contrast to the tank's dropped routines.
 */
#include "UnitKindsTestWorld.h"

#include "engine/navigation/NavMeshAgent.h"

namespace KindTesting {
namespace {

using Tank = KindTest;

// Gives the first root of that name, or null. Objects pending destruction are passed over, so an
// effect counts as gone as soon as it is marked.
Engine::SceneObject* FindRoot(Engine::World& world, const std::string& name) {
    for (Engine::SceneObject* root : world.RootObjects()) {
        if (root->Name() == name && !root->IsPendingDestroy()) return root;
    }
    return nullptr;
}

TEST_F(Tank, CannonHitsAtOnceWithTheSiegeBonusAndAnExplosionAtTheWallHit) {
    auto& tank = Spawn<TestTank>("Tank", {0, 0, 0},
                                 {{"damage", 60}, {"attackCooldown", 2.4}, {"hasBonusDamageAgainstBuildings", true}});
    auto& house = House({0, 0, 5}, glm::vec3(2.0f));
    tank.SetTarget(&house);
    tank.StartAttack();

    // Damage 60 with the building bonus of 1.5 is 90. No step separates this from StartAttack, so
    // the hit must land inside that call.
    EXPECT_FLOAT_EQ(house.CurrentHealth(), 200.0f - 90.0f);
    EXPECT_FALSE(tank.IsAttacking());
    EXPECT_FLOAT_EQ(tank.CurrentAttackCooldown(), 2.4f);
    EXPECT_TRUE(
        tank.Object().GetTransform().Find("Model/Hull/Turret/Muzzle/MuzzleFlash")->Object().ActiveInHierarchy());

    Engine::SceneObject* explosion = FindRoot(world, "TankHit");
    ASSERT_NE(explosion, nullptr);
    // The house is 2 m deep around z = 5, so the wall facing the tank is at z = 4.
    EXPECT_NEAR(glm::distance(explosion->GetTransform().Position(), glm::vec3(0, 0, 4)), 0.0f, 1e-4f);
    // The template's own rotation: the blast goes up.
    EXPECT_NEAR(glm::dot(explosion->GetTransform().Forward(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    const float lasts = explosion->GetComponent<Engine::ParticleEffect>()->Duration() + 0.5f;
    // Looks 0.1 s before the expected removal, then 0.1 s after it.
    StepSeconds(lasts - 0.1f);
    EXPECT_NE(FindRoot(world, "TankHit"), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(FindRoot(world, "TankHit"), nullptr);
}

struct DeathCase {
    const char* kind;
    bool dropsPendingRoutines;
};

// The tank stops everything pending when it dies; the war robot does not.
TEST_F(Tank, DeathDropsThePendingStunAndBoostEndsUnlikeTheWarRobot) {
    for (const DeathCase c : {DeathCase{"Tank", true}, DeathCase{"WarRobot", false}}) {
        SCOPED_TRACE(c.kind);
        Engine::SceneObject& object = SpawnKind(c.kind, "", {0, 0, 0}, {{"damage", 50}});
        auto& machine = *object.GetComponent<Unit>();
        Engine::SceneObject& wreckFire = object.GetTransform().Find("Model/WreckFire")->Object();
        Engine::SceneObject& ice = object.GetTransform().Find("Ice")->Object();
        EXPECT_FALSE(wreckFire.ActiveInHierarchy());

        machine.GetStunned(1.0f);
        machine.Enhance(2.0f, 1.2f, 0.8f);
        EXPECT_FLOAT_EQ(machine.Damage(), 100.0f);
        StepSeconds(0.5f);
        machine.TakeDamage(100000.0f);
        ASSERT_TRUE(machine.Dead());
        EXPECT_TRUE(wreckFire.ActiveInHierarchy());
        EXPECT_FALSE(machine.Agent()->Enabled());

        // By now 1.2 s have passed since the stun, beyond its 1 s. The robot's routines have ended
        // both effects, so its damage is back at 50, while the dead tank keeps stun, ice and 100.
        StepSeconds(0.7f);
        ASSERT_TRUE(Engine::Ref<Unit>(&machine).Exists());  // still playing its death clip
        EXPECT_EQ(machine.IsStunned(), c.dropsPendingRoutines);
        EXPECT_EQ(ice.ActiveSelf(), c.dropsPendingRoutines);
        EXPECT_FLOAT_EQ(machine.Damage(), c.dropsPendingRoutines ? 100.0f : 50.0f);

        // Removed after the death clip all the same.
        Engine::Ref<Unit> wreck(&machine);
        StepSeconds(1.2f);
        EXPECT_FALSE(wreck.Exists());
    }
}

}  // namespace
}  // namespace KindTesting
