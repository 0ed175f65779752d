/*
 * Follows a nuke from the tap to the blast. Activate empties the charge at once and drops a bomb;
 * the damage, the haptic tap and the explosion come only when the fall of 2.3 s is over. The tests
 * therefore step time in pieces and look at the world before, during and after the landing. The
 * second test removes the skill in mid-fall, which has to cancel the blast.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SkillKindsTestWorld.h"
#include "game/Core/Skills/Nuke.h"

using namespace SkillTesting;
using Core::Skills::Nuke;

namespace {

using NukeTest = SkillKindTest;

// Follows the falling bomb after every frame's updates and tweens, to its last frame.
class BombWatcher : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> bomb;
    // Starts far above any height of the fall, so the first frame's position replaces it.
    float lowest = 1.0e9f;

protected:
    // Runs late in the frame, so the height read is the one the frame ends with. Once the bomb is
    // destroyed the Ref tests false and the lowest height stays as it was.
    void OnLateUpdate() override {
        if (bomb) lowest = std::min(lowest, bomb->GetTransform().Position().y);
    }
};

TEST_F(NukeTest, TheBombFallsToTheGroundAndTheBlastHitsTheTappedPoint2Point3SecondsAfterTheTap) {
    // The spawnHeight lifts the explosion effect off the tapped point: it is expected at a height
    // of 5 + 1.5 = 6.5.
    Nuke& nuke = Skill<Nuke>("Nuke", {{"damage", 10}, {"radius", 2.5}, {"spawnHeight", 1.5}});
    EXPECT_EQ(nuke.SkillType(), Core::Skills::SkillType::Nuke);
    EXPECT_FLOAT_EQ(nuke.NukeDropDuration(), 2.3f);
    // A rooftop 5 m up holds an enemy soldier, a turret and one of ours; below it, where the
    // bomb lands, stands another enemy, out of reach of a blast on the roof.
    TestUnit& enemy = Soldier({1, 5, 0}, false);
    TestUnit& own = Soldier({-1, 5, 0}, true);
    ProjectileTurret& turret = Turret({0, 5, 1.5f});
    // About 5 m below the tapped point, twice the radius of 2.5, so only a blast centred on the
    // ground could reach it.
    TestUnit& below = Soldier({0.5f, 0, 0}, false);
    Step();

    const glm::vec3 rooftop{0, 5, 0};
    nuke.SetCurrentFillAmount(0.8f);
    nuke.Activate(rooftop);
    EXPECT_FLOAT_EQ(nuke.CurrentFillAmount(), 0.0f) << "charging again while the bomb falls";
    Engine::SceneObject* bomb = world.FindByName("NukeBomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetTransform().Position(), glm::vec3(0, 65, 0));
    // The bomb is gone by the end, so its disappearance is checked through this Ref and not
    // through the raw pointer.
    Engine::Ref<Engine::SceneObject> bombRef(bomb);
    BombWatcher& watcher = world.CreateObject("BombWatcher").AddComponent<BombWatcher>();
    watcher.bomb = bombRef;

    // Half of the 2.3 s. A fall at constant speed from 65 to 0 would be at 32.5 now; the eased one
    // is still higher.
    StepSeconds(1.15f);
    ASSERT_TRUE(bombRef);
    EXPECT_GT(bomb->GetTransform().Position().y, 32.5f) << "in-circ: slow start, fast finish";
    StepSeconds(1.1f);  // 2.25 s
    ASSERT_TRUE(bombRef);
    EXPECT_LT(bomb->GetTransform().Position().y, 15.0f) << "and falls fast at the end";
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
    EXPECT_EQ(HeavyTaps(), 0);

    StepSeconds(0.1f);  // 2.35 s
    EXPECT_FALSE(bombRef);
    EXPECT_NEAR(watcher.lowest, 0.0f, 1e-4f) << "the bomb reached the ground before it went";
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 90.0f);
    // Buildings take double: 300 - 2 * 10.
    EXPECT_FLOAT_EQ(turret.CurrentHealth(), 280.0f);
    EXPECT_FLOAT_EQ(own.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(below.CurrentHealth(), 100.0f) << "the blast is on the tapped point, not where the bomb fell";
    EXPECT_EQ(HeavyTaps(), 1);
    Engine::SceneObject* blast = world.FindByName("NukeExplosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(glm::distance(blast->GetTransform().Position(), rooftop + glm::vec3(0, 1.5f, 0)), 1e-5f);
}

TEST_F(NukeTest, NoBlastWhenTheSkillIsGoneBeforeTheBombLands) {
    Nuke& nuke = Skill<Nuke>("Nuke", {{"damage", 10}, {"radius", 4}});
    TestUnit& enemy = Soldier({1, 0, 0}, false);
    nuke.Activate({0, 0, 0});
    StepSeconds(1.0f);
    // The fall has 1.3 s left; the 2 s that follow go well past the moment of the blast.
    world.Destroy(nuke.Object());
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100.0f);
    EXPECT_EQ(HeavyTaps(), 0);
}

}  // namespace
