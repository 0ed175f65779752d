/*
 * Flies real rockets through a stepped world and checks their damage, area burst, path, roll and
 * end of life. A rocket is instantiated from the game's template with a few fields replaced,
 * initialized with its damage, side, multiplier and target, and then left to the world's steps.
 * Results are read from the health of what stands around it and from a Ref, which turns empty once
 * the rocket is removed.
 */
#include "UnitKindsTestWorld.h"

#include "game/Core/Damageables/Units/UnitProjectile.h"

namespace KindTesting {
namespace {

constexpr const char* ROCKET = "templates/units/Rocket.json";

struct UnitProjectile : KindTest {
    // A rocket of `side` at `at` (1.3 m up), aimed at `target`; the template's fields changed.
    Units::UnitProjectile& Fire(Side side, float damage, float multiplier, glm::vec3 at,
                                const Engine::Transform& target, const nlohmann::json& fields = {}) {
        // Copied by value, so the changed fields stay with this one rocket. They must be set
        // before Instantiate, which builds the component from them.
        Engine::Template copy = *Engine::Assets::LoadTemplate(ROCKET);
        if (fields.is_object()) copy.root["components"][0]["fields"].update(fields);
        auto& rocket = *Engine::Instantiate(copy, at).GetComponent<Units::UnitProjectile>();
        // Must come before the first step, as the rocket gets its damage, side and direction here.
        rocket.Initialize(damage, side, multiplier, target);
        return rocket;
    }
    bool Exists(const Engine::Ref<Units::UnitProjectile>& rocket) const {
        return rocket && !rocket->Object().IsPendingDestroy();
    }
};

struct RoundingCase {
    float multiplier;
    bool aoe;
    float expectedLoss;
};

// 15 times 1.5 is 22.5, which goes to the even 22; rounding halves up would give 23. The
// multiplier of 1 leaves 15 as it is, and area and direct hits must agree.
TEST_F(UnitProjectile, DamageIsRaisedByTheMultiplierAndRoundedHalfToEvenWhateverItHits) {
    for (const RoundingCase c : {RoundingCase{1.5f, false, 22.0f}, RoundingCase{1.5f, true, 22.0f},
                                 RoundingCase{1.0f, false, 15.0f}, RoundingCase{1.0f, true, 15.0f}}) {
        SCOPED_TRACE(::testing::Message() << "multiplier " << c.multiplier << ", area " << c.aoe);
        Unit& enemy = Soldier(Side::Enemy, {0, 0, 5});
        Engine::Ref<Units::UnitProjectile> rocket(
            &Fire(Side::Player, 15.0f, c.multiplier, {0, 1.3f, 0}, enemy.GetTransform(), {{"isAoe", c.aoe}}));
        StepSeconds(0.6f);
        EXPECT_FLOAT_EQ(100.0f - enemy.CurrentHealth(), c.expectedLoss);
        EXPECT_FALSE(rocket.Exists());
        // Clears the lane, so the next case's rocket meets a fresh soldier with 100 health.
        world.DestroyImmediate(enemy.Object());
    }
}

TEST_F(UnitProjectile, AreaDamageHurtsOnlyTheSideOfTheThingHit) {
    Unit& target = Soldier(Side::Enemy, {0, 0, 6});
    // This enemy stands about 1.1 m from the target and the house wall 1.25 m behind it, both
    // within reach of the 2 m burst. The ally is just as close, so its side alone spares it; the
    // far enemy is 6 m off.
    Unit& enemyBeside = Soldier(Side::Enemy, {1.0f, 0, 6.5f});
    Unit& allyBeside = Soldier(Side::Player, {-1.0f, 0, 6.5f});
    auto& houseBeside = House({0, 0, 8}, glm::vec3(1.5f));
    Unit& enemyFar = Soldier(Side::Enemy, {6.0f, 0, 6.0f});
    Fire(Side::Player, 20.0f, 1.0f, {0, 1.3f, 0}, target.GetTransform(), {{"isAoe", true}, {"hitRadius", 2.0f}});
    StepSeconds(0.7f);

    EXPECT_FLOAT_EQ(target.CurrentHealth(), 80.0f);
    EXPECT_FLOAT_EQ(enemyBeside.CurrentHealth(), 80.0f);
    EXPECT_FLOAT_EQ(houseBeside.CurrentHealth(), 180.0f);  // enemy side too
    EXPECT_FLOAT_EQ(allyBeside.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(enemyFar.CurrentHealth(), 100.0f);
}

TEST_F(UnitProjectile, FliesLevelThroughItsOwnSideAndThingsWithoutHealth) {
    Unit& enemy = Soldier(Side::Enemy, {0, 0, 8});
    Unit& ally = Soldier(Side::Player, {0, 0, 3});
    // The wall spans heights 0 to 2 m, so a rocket at 1.3 m has to pass through it.
    Wall({0, 1, 5}, {2, 2, 0.3f});
    // Aimed at a target standing lower: the rocket keeps its own height.
    Engine::Ref<Units::UnitProjectile> rocket(
        &Fire(Side::Player, 10.0f, 1.0f, {0, 1.3f, 0}, enemy.GetTransform(), {{"isAoe", false}}));
    Step(10);
    ASSERT_TRUE(rocket.Exists());
    EXPECT_NEAR(rocket->GetTransform().Position().y, 1.3f, 1e-4f);
    EXPECT_NEAR(rocket->GetTransform().Position().x, 0.0f, 1e-4f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(ally.CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 90.0f);
    EXPECT_FALSE(rocket.Exists());
}

TEST_F(UnitProjectile, RollsSixtyDegreesASecondAboutItsFlightAndGoesAfterItsLifeTime) {
    Engine::SceneObject& mark = world.CreateObject("Mark");
    mark.GetTransform().SetPosition({10, 0, 0});
    Engine::Ref<Units::UnitProjectile> rocket(
        &Fire(Side::Player, 10.0f, 1.0f, {0, 1.3f, 0}, mark.GetTransform(), {{"lifeTime", 1.0f}, {"speed", 4.0f}}));
    StepSeconds(0.5f);
    ASSERT_TRUE(rocket.Exists());
    const Engine::Transform& flying = rocket->GetTransform();
    // Half a second at 4 m a second is 2 m.
    EXPECT_NEAR(flying.Position().x, 2.0f, 0.01f);
    EXPECT_NEAR(glm::dot(flying.Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    // Rolled 30 degrees about the flight direction: its up leans 30 degrees from the world's.
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(flying.Up(), glm::vec3(0, 1, 0)), -1.0f, 1.0f))), 30.0f,
                0.5f);
    // 1.05 s in all, just past the life time of 1 s, with nothing in the way to hit.
    StepSeconds(0.55f);
    EXPECT_FALSE(rocket.Exists());
}

TEST_F(UnitProjectile, RocketIntoAFallenEnemyStillBurstsThereAndHurtsTheLivingAround) {
    // Tall on purpose: the dead house sinks about 1 m a second, so in 0.4 s its 4 m box still
    // covers the rocket's height of 1.3 m.
    auto& sinking = House({0, 0, 5}, {2, 4, 2}, 10.0f);
    Unit& enemyBeside = Soldier(Side::Enemy, {1.2f, 0, 4.6f});
    sinking.TakeDamage(10.0f);
    ASSERT_TRUE(sinking.Dead());
    Engine::Ref<Units::UnitProjectile> rocket(
        &Fire(Side::Player, 15.0f, 1.0f, {0, 1.3f, 0}, sinking.GetTransform(), {{"isAoe", true}, {"hitRadius", 2.0f}}));
    StepSeconds(0.4f);
    EXPECT_FALSE(rocket.Exists());
    EXPECT_FLOAT_EQ(sinking.CurrentHealth(), 0.0f);
    // The soldier is about 1.3 m across the ground from the house's near wall at z = 4, inside the
    // 2 m radius, and loses 15.
    EXPECT_FLOAT_EQ(enemyBeside.CurrentHealth(), 85.0f);
}

}  // namespace
}  // namespace KindTesting
