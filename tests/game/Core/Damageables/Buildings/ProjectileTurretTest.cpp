/*
 * Pins down how a projectile turret picks a target, turns its head, fires and drops the target
 * again, by stepping a small world frame by frame. Most tests build a turret from TurretJson,
 * place a soldier, step, and then read the turret's target, the head's rotation and the
 * projectiles found in the world. Timing matters throughout: the first step already searches and
 * can fire, so frame counts are measured from there. Tests that loop over cases destroy the
 * turret, soldier and shots after each one, because all cases share one world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "ProjectileTurretTestWorld.h"
#include "engine/scene/Transform.h"

using namespace TurretTesting;

namespace {

using ProjectileTurretTest = TurretTest;

Engine::Transform& Head(ProjectileTurret& turret) {
    return *turret.GetTransform().Find("Head");
}

// Measures the full angle between two rotations, so a head that pitched up or down would count as
// off target too, not only one with the wrong heading.
float DegreesOff(const Engine::Transform& head, glm::vec3 direction) {
    return ProjectileTurret::AngleBetween(head.Rotation(), Engine::LookRotation(direction));
}

TEST_F(ProjectileTurretTest, AcquiresOnlyAUnitStrictlyNearerThanItsRange) {
    struct Case {
        float distance;
        bool acquired;
    };
    // The two distances bracket the limit: at exactly 4.0 the unit is out of range, and at 3.99 it
    // is taken and shot at within the same step.
    for (const Case c : {Case{4.0f, false}, Case{3.99f, true}}) {
        SCOPED_TRACE(c.distance);
        ProjectileTurret& turret = Turret(TurretJson(1, {{"attackRange", 4.0}}));
        TestUnit& unit = Soldier({0, 0, c.distance});
        Step();
        EXPECT_EQ(turret.Target() == &unit, c.acquired);
        EXPECT_EQ(Projectiles().size(), c.acquired ? 1u : 0u);
        world.DestroyImmediate(turret.Object());
        world.DestroyImmediate(unit.Object());
        // Shots outlive the turret that fired them, and the next case expects to count from zero.
        for (TurretProjectile* shot : Projectiles()) world.DestroyImmediate(shot->Object());
    }
}

TEST_F(ProjectileTurretTest, FiresOnlyWhenTheHeadIsLessThanMinAngleToShootOffTheTarget) {
    struct Case {
        float degreesOff;
        bool fires;
    };
    for (const Case c : {Case{10.0f, false}, Case{9.9f, true}, Case{-9.9f, true}}) {
        SCOPED_TRACE(c.degreesOff);
        // A rotate speed of zero keeps the head at the angle set below, so the angle alone decides
        // whether a shot is fired.
        ProjectileTurret& turret = Turret(TurretJson(1, {{"rotateSpeed", 0.0}, {"minAngleToShoot", 10.0}}));
        Head(turret).SetRotation(Engine::EulerDegrees({0.0f, c.degreesOff, 0.0f}));
        TestUnit& unit = Soldier({0, 0, 3});
        Step(3);
        // The target must be held in the failing case as well, otherwise the absence of shots
        // would say nothing about the angle.
        ASSERT_EQ(turret.Target(), &unit);
        EXPECT_EQ(Projectiles().empty(), !c.fires);
        world.DestroyImmediate(turret.Object());
        world.DestroyImmediate(unit.Object());
        for (TurretProjectile* shot : Projectiles()) world.DestroyImmediate(shot->Object());
    }
}

TEST_F(ProjectileTurretTest, FiresFromEachMuzzleInTurnOneShotPerCooldownWithItsFlash) {
    ProjectileTurret& turret = Turret(TurretJson(3, {{"totalAttackCooldown", 0.5}, {"projectileDamage", 5}}));
    TestUnit& unit = Soldier({0, 0, 3.5f});
    std::vector<Engine::Transform*> muzzles;
    std::vector<Engine::SceneObject*> flashes;
    for (int i = 0; i < 3; ++i) {
        muzzles.push_back(Head(turret).Find("Muzzle" + std::to_string(i)));
        flashes.push_back(&muzzles.back()->Find("Flash" + std::to_string(i))->Object());
        EXPECT_FALSE(flashes.back()->ActiveSelf()) << "flashes start hidden";
    }

    std::vector<int> firedFrom;
    std::vector<TurretProjectile*> previous;
    // With a 0.5 s cooldown, 2.3 s holds shots at about 0, 0.5, 1.0, 1.5 and 2.0 s, and leaves the
    // fifth some 0.3 s to reach the soldier.
    for (int frame = 0; frame < static_cast<int>(2.3f / FRAME); ++frame) {
        Step();
        const std::vector<TurretProjectile*> now = Projectiles();
        for (TurretProjectile* shot : now) {
            // A shot that was not there after the previous step was fired in this one, so its
            // position is still close enough to tell which muzzle it left.
            if (std::find(previous.begin(), previous.end(), shot) != previous.end()) continue;
            const glm::vec3 at = shot->GetTransform().Position();
            int nearest = 0;
            for (int i = 1; i < 3; ++i) {
                if (glm::distance(at, muzzles[i]->Position()) < glm::distance(at, muzzles[nearest]->Position()))
                    nearest = i;
            }
            firedFrom.push_back(nearest);
            // On the frame of a shot only the firing muzzle's flash may be on, so the previous
            // muzzle's flash must have gone off by then.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(flashes[i]->ActiveSelf(), i == nearest) << "flash " << i;
        }
        previous = now;
    }
    // Five shots over three muzzles wrap around after the third. At 5 damage each they take 25 of
    // the soldier's 100 health.
    EXPECT_EQ(firedFrom, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_FLOAT_EQ(unit.CurrentHealth(), 100.0f - 5 * 5.0f) << "every shot hit the soldier";
}

TEST_F(ProjectileTurretTest, TurnsOntoTheTargetInOneFrameWhenDeltaTimesRotateSpeedReachesOne) {
    struct Case {
        float dt;
        float degreesLeft;
    };
    // 20 x 0.05 = 1 snaps; 20 x 0.04 = 0.8 covers 80 % of a quarter turn.
    for (const Case c : {Case{0.05f, 0.0f}, Case{0.04f, 18.0f}}) {
        SCOPED_TRACE(c.dt);
        ProjectileTurret& turret = Turret(TurretJson(1, {{"rotateSpeed", 20.0}, {"projectileDamage", 0}}));
        TestUnit& unit = Soldier({0, 0, 3});
        Step(1, c.dt);
        ASSERT_EQ(turret.Target(), &unit);
        // The soldier stands along the head's starting direction, so the turn measured below
        // begins from a known heading. The head sits 1.5 above the ground and must still aim
        // level.
        ASSERT_LT(DegreesOff(Head(turret), {0, 0, 1}), 0.01f);

        // The new spot is also 3 units away, so the target stays in range and only its direction
        // changes, by 90 degrees.
        unit.GetTransform().SetPosition({3, 0, 0});
        Step(1, c.dt);
        ASSERT_EQ(turret.Target(), &unit);
        // At 0.04 s the head covers 0.8 x 90 = 72 degrees and has 18 left. At 0.05 s the factor is
        // 1 and nothing is left.
        EXPECT_NEAR(DegreesOff(Head(turret), {1, 0, 0}), c.degreesLeft, 0.01f);
        world.DestroyImmediate(turret.Object());
        world.DestroyImmediate(unit.Object());
        for (TurretProjectile* shot : Projectiles()) world.DestroyImmediate(shot->Object());
    }
}

TEST_F(ProjectileTurretTest, DropsATargetLeavingRangeAtOnceAndSearchesAgainOnlyAfterTheScanCooldown) {
    ProjectileTurret& turret = Turret(TurretJson(1, {{"attackRange", 4.0}, {"projectileDamage", 0}}));
    TestUnit& unit = Soldier({0, 0, 3});
    Step();  // the search at t = 0
    ASSERT_EQ(turret.Target(), &unit);

    unit.GetTransform().SetPosition({0, 0, 4.5f});
    Step();
    EXPECT_EQ(turret.Target(), nullptr) << "out of range is dropped in the same frame";

    unit.GetTransform().SetPosition({0, 0, 3});
    // The unit is back in range, but frame 5 is only 4 frames, or 0.067 s, after the search on
    // frame 1. Dropping the target must not trigger an early search.
    for (int frame = 3; frame <= 5; ++frame) {
        Step();
        EXPECT_EQ(turret.Target(), nullptr) << "frame " << frame << " is within 0.08 s of the last search";
    }
    Step();  // 5 frames = 0.083 s after the last search
    EXPECT_EQ(turret.Target(), &unit);
}

TEST_F(ProjectileTurretTest, AStunnedTurretKeepsFiringButADeadOneStops) {
    ProjectileTurret& stunned = Turret(TurretJson(1, {{"projectileDamage", 0}}));
    Soldier({0, 0, 3});
    // Stunned before the first step, so the shot counted below is fired during the stun.
    stunned.GetStunned(5.0f);
    Step();
    EXPECT_TRUE(stunned.IsStunned());
    EXPECT_EQ(Projectiles().size(), 1u);
    world.DestroyImmediate(stunned.Object());
    for (TurretProjectile* shot : Projectiles()) world.DestroyImmediate(shot->Object());

    // Built away from the first pair, since the first soldier is still standing at (0, 0, 3). The
    // 500 damage exceeds the turret's 200 health, and it dies before it has ever searched.
    ProjectileTurret& dead = Turret(TurretJson(1, {{"projectileDamage", 0}}), {10, 0, 10});
    Soldier({10, 0, 12});
    dead.TakeDamage(500.0f);
    StepSeconds(1.0f);
    EXPECT_EQ(dead.Target(), nullptr);
    EXPECT_TRUE(Projectiles().empty());
}

TEST_F(ProjectileTurretTest, NothingHappensWhileTheLevelIsNotPlayed) {
    // Overrides the Playing state that SetUp leaves behind, before the turret is created.
    gameManager->SetState(Core::GameState::Start);
    ProjectileTurret& turret = Turret(TurretJson(1));
    Soldier({0, 0, 3});
    StepSeconds(0.5f);
    EXPECT_EQ(turret.Target(), nullptr);
    EXPECT_TRUE(Projectiles().empty());
}

TEST_F(ProjectileTurretTest, TheChargeGlowShowsFromAQuarterSecondAfterAShotUntilTheNext) {
    // The one second cooldown fixes the timeline: glow off at 0.2 s, on at 0.3 s, off at 1.05 s
    // just after the second shot, and on again at 1.35 s.
    Engine::SceneObject& object =
        FromTemplate("templates/turrets/FreezeTurret.json", {0, 0, 0}, {{"totalAttackCooldown", 1.0}});
    ProjectileTurret& turret = *object.GetComponent<ProjectileTurret>();
    Engine::SceneObject& charge = turret.GetTransform().Find("Head/ChargeGlow")->Object();
    EXPECT_FALSE(charge.ActiveSelf());
    Soldier({0, 0, 4}, true, {{"initialHealth", 1000}});

    Step();  // the first shot
    ASSERT_EQ(Projectiles().size(), 1u);
    StepSeconds(0.2f);
    EXPECT_FALSE(charge.ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(charge.ActiveSelf());
    StepSeconds(0.75f);  // the second shot at 1 s turns it off again
    EXPECT_FALSE(charge.ActiveSelf());
    StepSeconds(0.3f);
    EXPECT_TRUE(charge.ActiveSelf());
}

TEST_F(ProjectileTurretTest, RandomShootOrderFiresEachShotFromAMuzzleDrawnAtRandom) {
    ProjectileTurret& turret =
        Turret(TurretJson(3, {{"shootOrder", "Random"}, {"totalAttackCooldown", 0.25}, {"projectileDamage", 1}}));
    Soldier({0, 0, 3.5f}, true, {{"initialHealth", 1000}});
    std::vector<Engine::Transform*> muzzles;
    for (int i = 0; i < 3; ++i) muzzles.push_back(Head(turret).Find("Muzzle" + std::to_string(i)));

    std::vector<int> firedFrom;
    std::vector<TurretProjectile*> previous;
    // At 0.25 s a shot, 24 shots take about 5.75 s. The 10 s cap ends the loop if the turret stops
    // firing, and the size check after it then fails.
    for (int frame = 0; frame < static_cast<int>(10.0f / FRAME) && firedFrom.size() < 24; ++frame) {
        Step();
        const std::vector<TurretProjectile*> now = Projectiles();
        for (TurretProjectile* shot : now) {
            if (std::find(previous.begin(), previous.end(), shot) != previous.end()) continue;
            const glm::vec3 at = shot->GetTransform().Position();
            const auto nearest = std::min_element(muzzles.begin(), muzzles.end(), [&](auto* a, auto* b) {
                return glm::distance(at, a->Position()) < glm::distance(at, b->Position());
            });
            firedFrom.push_back(static_cast<int>(nearest - muzzles.begin()));
            EXPECT_LT(glm::distance(at, (*nearest)->Position()), 1e-3f) << "leaves from a muzzle";
            EXPECT_TRUE((*nearest)->Find("Flash" + std::to_string(firedFrom.back()))->Object().ActiveSelf());
        }
        previous = now;
    }
    ASSERT_EQ(firedFrom.size(), 24u);
    // If the draws are even and independent, the chance that 24 of them miss some muzzle is about
    // 3 x (2/3)^24, roughly 0.02 %.
    for (int muzzle = 0; muzzle < 3; ++muzzle) {
        EXPECT_NE(std::count(firedFrom.begin(), firedFrom.end(), muzzle), 0) << "muzzle " << muzzle;
    }
    std::vector<int> inTurn;
    for (int i = 0; i < 24; ++i) inTurn.push_back(i % 3);
    EXPECT_NE(firedFrom, inTurn) << "drawn, not taken in turn";
}

TEST_F(ProjectileTurretTest, LevelScalingRaisesHealthButNotDamage) {
    ProjectileTurret& turret = Turret(TurretJson(1, {{"projectileDamage", 12}}));
    // A scale of 0.5 adds half of the initial health: 200 x 1.5 = 300.
    turret.ScaleEnemyDamageable(0.5f);
    EXPECT_FLOAT_EQ(turret.CurrentHealth(), 300.0f);
    EXPECT_EQ(turret.ProjectileDamage(), 12);
}

}  // namespace
