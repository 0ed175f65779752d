/*
 * Loads the game's unit and rocket templates and checks that the built objects have the parts and
 * values the game relies on. A table of kinds drives the tests, which build player and enemy
 * variants by file name and read their components without stepping the world. Numbers are mostly
 * compared between variants or kinds, or held within a range, so single values can be retuned as
 * long as those relations hold.
 */
#include "UnitKindsTestWorld.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/scene/Layers.h"
#include "game/Core/Damageables/Units/SideColours.h"
#include "game/Core/Damageables/Units/UnitProjectile.h"

namespace KindTesting {
namespace {

// One row per kind. The vehicle flag selects which collider, death motion and cost checks apply,
// and isKind tests the component's C++ class apart from the type value it reports.
struct KindCase {
    const char* file;
    UnitType type;
    bool vehicle;
    bool (*isKind)(const Unit&);
};

template <class Kind>
bool Is(const Unit& unit) {
    // The pointer form of dynamic_cast gives null on a mismatch, so a wrong class becomes a failed
    // check and not an exception. A class derived from Kind passes too.
    return dynamic_cast<const Kind*>(&unit) != nullptr;
}

// The first entry of a row is the template's file name without its extension, the same in the
// player and enemy folders. A kind missing here is skipped by the loops below.
const KindCase KINDS[] = {
    {"Rifleman", UnitType::Rifleman, false, &Is<RiflemanUnit>},
    {"Flamethrower", UnitType::Flamethrower, false, &Is<Units::Flamethrower>},
    {"HeavyInfantry", UnitType::HeavyInfantry, false, &Is<HeavyInfantryMan>},
    {"RocketMan", UnitType::RocketMan, false, &Is<RocketMan>},
    {"Tank", UnitType::Tank, true, &Is<Units::Tank>},
    {"WarRobot", UnitType::WarRobot, true, &Is<Units::WarRobot>},
};

using UnitTemplates = KindTest;

Unit& Make(const std::string& path, glm::vec3 at) {
    Engine::SceneObject& object = Engine::Instantiate(*Engine::Assets::LoadTemplate(path), at);
    Unit* unit = object.GetComponent<Unit>();
    // Throws because the ASSERT macros work only in functions returning void; the exception fails
    // the running test and names the template.
    if (!unit) throw std::runtime_error(path + " has no unit");
    return *unit;
}

TEST_F(UnitTemplates, EveryKindLoadsOnBothSidesWithItsBodyAndParts) {
    float x = 0.0f;
    for (const KindCase& kind : KINDS) {
        for (const Side side : {Side::Player, Side::Enemy}) {
            const std::string path = side == Side::Player ? PlayerTemplate(kind.file) : EnemyTemplate(kind.file);
            SCOPED_TRACE(path);
            // x grows before it is used, so the twelve units stand at 6, 12 and so on up to 72,
            // clear of one another.
            Unit& unit = Make(path, {x += 6.0f, 0, 0});
            Engine::SceneObject& object = unit.Object();
            EXPECT_TRUE(kind.isKind(unit));
            EXPECT_EQ(unit.UnitType(), kind.type);
            EXPECT_EQ(unit.GetSide(), side);
            EXPECT_EQ(Engine::Layers::LayerToName(object.Layer()), side == Side::Player ? "PlayerUnit" : "EnemyUnit");
            EXPECT_FLOAT_EQ(unit.CurrentHealth(), unit.InitialHealth());

            if (kind.vehicle) {
                EXPECT_NE(object.GetComponent<Engine::BoxCollider>(), nullptr);
            } else {
                EXPECT_NE(object.GetComponent<Engine::CapsuleCollider>(), nullptr);
            }
            ASSERT_NE(object.GetComponent<Engine::Rigidbody>(), nullptr);
            EXPECT_TRUE(object.GetComponent<Engine::Rigidbody>()->IsKinematic());
            EXPECT_NE(unit.Agent(), nullptr);
            EXPECT_NE(unit.MuzzleTransform(), nullptr);
            ASSERT_NE(object.GetTransform().Find("Ice"), nullptr);
            // Present but switched off: a unit must not start out looking frozen.
            EXPECT_FALSE(object.GetTransform().Find("Ice")->Object().ActiveSelf());

            auto* animator = object.GetComponentInChildren<Engine::AnimationPlayer>();
            ASSERT_NE(animator, nullptr);
            const Engine::AnimationClip* death = animator->FindClip("Death");
            ASSERT_NE(death, nullptr);
            // Only soldiers have to fall over; a vehicle needs a Death clip, but its motion is
            // left open.
            if (!kind.vehicle) {
                EXPECT_EQ(death->motion, Engine::AnimationMotion::FallOver);
            }

            // Blue tones for the player, red tones for the enemy (x is red, z blue).
            const auto* colours = object.GetComponent<SideColours>();
            ASSERT_NE(colours, nullptr);
            // Without this an empty list would skip the loop and pass with no colour checked.
            ASSERT_FALSE(colours->uniformParts.empty());
            for (const auto& part : colours->uniformParts) {
                ASSERT_TRUE(part.Exists());
                const glm::vec4 c = part->color;
                if (side == Side::Player) {
                    // The margin of 0.3 asks for a clear tint: blue 0.6 with red 0.2 passes, blue
                    // 0.5 with red 0.3 does not.
                    EXPECT_GT(c.z, c.x + 0.3f);
                } else {
                    EXPECT_GT(c.x, c.z + 0.3f);
                }
            }
        }
    }
}

TEST_F(UnitTemplates, EnemyVariantSharesThePlayerValuesAndPaysForItsKill) {
    for (const KindCase& kind : KINDS) {
        SCOPED_TRACE(kind.file);
        Unit& mine = Make(PlayerTemplate(kind.file), {0, 0, 0});
        Unit& theirs = Make(EnemyTemplate(kind.file), {10, 0, 0});
        EXPECT_FLOAT_EQ(theirs.InitialHealth(), mine.InitialHealth());
        EXPECT_FLOAT_EQ(theirs.Damage(), mine.Damage());
        EXPECT_FLOAT_EQ(theirs.AttackRange(), mine.AttackRange());
        EXPECT_FLOAT_EQ(theirs.AttackCooldown(), mine.AttackCooldown());
        // Money is paid for enemy kills alone, so the player variant must be worth nothing.
        EXPECT_EQ(mine.MoneyForKill(), 0);
        EXPECT_GT(theirs.MoneyForKill(), 0);
        EXPECT_GT(theirs.EnergyForKill(), 0);
        // Killing a unit gives back less energy than dropping one costs.
        EXPECT_LT(static_cast<float>(theirs.EnergyForKill()), mine.SpawnCost());
        // Both are removed at once because the next kind's pair is built at the same two places.
        world.DestroyImmediate(mine.Object());
        world.DestroyImmediate(theirs.Object());
    }
}

TEST_F(UnitTemplates, RiflemenComeByTheDozenAndTheMachinesCostManyTimesMore) {
    Unit& rifleman = Make(PlayerTemplate("Rifleman"), {0, 0, 0});
    EXPECT_GE(rifleman.SpawnCost(), 5.0f);
    EXPECT_LE(rifleman.SpawnCost(), 8.0f);
    EXPECT_FALSE(rifleman.NeedsToBePurchased());
    EXPECT_EQ(rifleman.PurchasePrice(), 0);
    float x = 0.0f;
    for (const KindCase& kind : KINDS) {
        // The rifleman is the yardstick; compared with itself it would fail the strict checks
        // below.
        if (kind.type == UnitType::Rifleman) continue;
        SCOPED_TRACE(kind.file);
        Unit& unit = Make(PlayerTemplate(kind.file), {x += 6.0f, 0, 0});
        EXPECT_TRUE(unit.NeedsToBePurchased());
        EXPECT_GE(unit.PurchasePrice(), 100);
        EXPECT_LE(unit.PurchasePrice(), 1000);
        EXPECT_GT(unit.SpawnCost(), rifleman.SpawnCost());
        EXPECT_GT(unit.InitialHealth(), rifleman.InitialHealth());
        // Against a rifleman's cost of 5 to 8, a vehicle's 30 to 50 is at least 3.75 times as much
        // (30 / 8), while its health must be at least ten times the rifleman's.
        if (kind.vehicle) {
            EXPECT_GE(unit.SpawnCost(), 30.0f);
            EXPECT_LE(unit.SpawnCost(), 50.0f);
            EXPECT_GE(unit.InitialHealth(), 10.0f * rifleman.InitialHealth());
        }
    }
}

// The rocket is not initialized or stepped here, so these are the template's own values. The
// flight tests override isAoe or the radius in several cases and would not notice a change to
// them.
TEST_F(UnitTemplates, RocketCarriesAnAreaBurstOnATrigger) {
    Engine::SceneObject& object = Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/units/Rocket.json"));
    auto* rocket = object.GetComponent<Units::UnitProjectile>();
    ASSERT_NE(rocket, nullptr);
    EXPECT_TRUE(rocket->IsAoe());
    EXPECT_GT(rocket->HitRadius(), 0.0f);
    ASSERT_NE(object.GetComponent<Engine::SphereCollider>(), nullptr);
    EXPECT_TRUE(object.GetComponent<Engine::SphereCollider>()->IsTrigger());
    ASSERT_NE(object.GetComponent<Engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(object.GetComponent<Engine::Rigidbody>()->IsKinematic());
}

}  // namespace
}  // namespace KindTesting
