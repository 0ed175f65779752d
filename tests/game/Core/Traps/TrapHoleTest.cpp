/*
 * Drops units and a plain physics body onto a trap hole. A unit of either side takes the damage
 * and uses the hole up, leaving dust behind, so a second unit on the same spot is unharmed. A body
 * that carries no unit must neither trigger nor remove it.
 */
#include <gtest/gtest.h>

#include "TrapTestWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/Traps/TrapHole.h"

using namespace TrapTesting;
using Core::Traps::TrapHole;

namespace {

using TrapHoleTest = TrapTest;

TEST_F(TrapHoleTest, HurtsTheFirstUnitOfEitherSideThatStepsInAndIsGone) {
    for (const bool playerSide : {true, false}) {
        SCOPED_TRACE(playerSide ? "player" : "enemy");
        TrapHole& hole = Trap<TrapHole>("Hole", {0, 0, 0});
        ASSERT_EQ(hole.Damage(), 250);
        // 400 health outlasts the 250 damage and leaves 150.
        TestUnit& first = Soldier({0, 0, 0}, playerSide, 400);
        Step();
        EXPECT_FLOAT_EQ(first.CurrentHealth(), 150.0f);
        EXPECT_FALSE(Exists("Hole"));
        EXPECT_TRUE(Exists("HoleDust"));

        TestUnit& second = Soldier({0, 0, 0}, playerSide, 400);
        Step();
        EXPECT_FLOAT_EQ(second.CurrentHealth(), 400.0f) << "the hole is used up";
        // Both soldiers stand where the next round's hole goes; left there, they could set it off
        // before that round's own unit.
        world.DestroyImmediate(first.Object());
        world.DestroyImmediate(second.Object());
    }
}

TEST_F(TrapHoleTest, ABodyWithoutAUnitChangesNothing) {
    Trap<TrapHole>("Hole", {0, 0, 0});
    Engine::SceneObject& rocket = world.CreateObject("Rocket");
    // Stays inactive until its place, collider and rigidbody are set, so it enters the world
    // complete and already inside the hole.
    rocket.SetActive(false);
    rocket.GetTransform().SetPosition({0, 0.2f, 0});
    rocket.AddComponent<Engine::SphereCollider>().radius = 0.3f;
    rocket.AddComponent<Engine::Rigidbody>().isKinematic = true;
    rocket.SetActive(true);
    Step(3);
    EXPECT_TRUE(Exists("Hole"));
    EXPECT_FALSE(Exists("HoleDust"));
}

}  // namespace
