/*
 * Checks how overlaps with trigger colliders turn into enter, stay and exit events. A test places
 * colliders, calls Step to work out the overlaps, and then reads the result either from
 * TriggerEvents or by having it delivered. The world remembers overlapping pairs from one step to
 * the next, which decides whether a pair counts as entering or staying. Several tests change the
 * world between a step and its delivery, or during delivery itself, to fix what happens to events
 * that are already waiting.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestHelpers.h"

using namespace Engine;
using namespace PhysicsTest;

// A sphere is moved through a box in steps of 0.25, and the phase of each event is checked against
// the step number.
TEST(PhysicsWorld, KinematicSphereThroughTriggerBoxEntersStaysAndExitsOnce) {
    PhysicsWorld world;
    const ColliderId trap = world.AddCollider(With(BoxAt({0, 0, 0}, glm::vec3(1.0f), 0, 1), BodyType::Static, true));
    const ColliderId unit = world.AddCollider(With(SphereAt({-3.1f, 0, 0}, 0.5f, 0, 2), BodyType::Kinematic));

    // The sphere overlaps the box while |x| < 1.5, that is on steps 7 to 18.
    int enters = 0, stays = 0, exits = 0;
    for (int step = 0; step <= 24; ++step) {
        // x is -1.6 on step 6 and -1.35 on step 7, then 1.4 on step 18 and 1.65 on step 19. The
        // start at -3.1 keeps the positions off the exact touching distance of 1.5, which step 6
        // would hit from -3.0.
        world.SetPose(unit, {-3.1f + 0.25f * step, 0, 0}, Identity);
        world.Step(Frame);
        const auto events = Delivered(world);
        ASSERT_LE(events.size(), 1u) << "step " << step;
        if (events.empty()) {
            // Step 19 is not allowed to be silent: the sphere has already left by then, but that
            // step has to report the exit.
            EXPECT_TRUE(step < 7 || step > 19) << "step " << step;
            continue;
        }
        const TriggerEvent& e = events.front();
        EXPECT_EQ(e.trigger, trap);
        EXPECT_EQ(e.other, unit);
        EXPECT_EQ(e.triggerOwner, 1u);
        EXPECT_EQ(e.otherOwner, 2u);
        switch (e.phase) {
        case TriggerPhase::Enter:
            ++enters;
            EXPECT_EQ(step, 7);
            break;
        case TriggerPhase::Stay: ++stays; break;
        case TriggerPhase::Exit:
            ++exits;
            EXPECT_EQ(step, 19);
            break;
        }
    }
    EXPECT_EQ(enters, 1);
    // Step 7 is the enter, so the stays are steps 8 to 18, eleven in all.
    EXPECT_EQ(stays, 11);
    EXPECT_EQ(exits, 1);
}

// An event needs three things at once: at least one trigger, at least one collider that is not
// static, and two different owners. The rows that expect nothing each lack one of them.
TEST(PhysicsWorld, TriggerEventsNeedATriggerAndABody) {
    struct Case {
        const char* what;
        BodyType firstBody;
        bool firstTrigger;
        BodyType secondBody;
        bool secondTrigger;
        bool sameOwner;
        bool expected;
    };
    const Case cases[] = {
        {"static trap, kinematic unit", BodyType::Static, true, BodyType::Kinematic, false, false, true},
        {"kinematic rocket, static ground", BodyType::Kinematic, true, BodyType::Static, false, false, true},
        {"static trap, dynamic part", BodyType::Static, true, BodyType::Dynamic, false, false, true},
        {"static trap, kinematic trigger", BodyType::Static, true, BodyType::Kinematic, true, false, true},
        {"static trigger, static collider", BodyType::Static, true, BodyType::Static, false, false, false},
        {"two static triggers", BodyType::Static, true, BodyType::Static, true, false, false},
        {"no trigger at all", BodyType::Static, false, BodyType::Kinematic, false, false, false},
        {"one owner's own shapes", BodyType::Kinematic, true, BodyType::Static, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PhysicsWorld world;
        // Gravity is off so that the row with a dynamic body depends on the overlap at the start
        // and not on falling.
        world.SetGravity(glm::vec3(0.0f));
        const ColliderId a =
            world.AddCollider(With(BoxAt({0, 0, 0}, glm::vec3(1.0f), 0, 1), k.firstBody, k.firstTrigger));
        // The sphere spans x 0 to 1 and lies within the box's reach of 1, so the pair overlaps in
        // every row. With sameOwner both colliders belong to owner 1.
        const ColliderId b = world.AddCollider(
            With(SphereAt({0.5f, 0, 0}, 0.5f, 0, k.sameOwner ? 1 : 2), k.secondBody, k.secondTrigger));
        world.Step(Frame);
        const auto events = Delivered(world);
        if (!k.expected) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // A pair yields one event even when both colliders are triggers; in that row the first one
        // added is named as the trigger.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].phase, TriggerPhase::Enter);
        EXPECT_EQ(events[0].trigger, a);
        EXPECT_EQ(events[0].other, b);
    }
}

// The sphere sits in the middle of the trigger throughout, so the layer table alone decides.
// Moving it from layer 6 to 7 lifts the exclusion, and the next Step reports the pair without the
// sphere having moved.
TEST(PhysicsWorld, LayersThatDoNotTouchGiveNoTriggerEvents) {
    PhysicsWorld world;
    world.SetLayersCollide(3, 6, false);
    world.AddCollider(With(BoxAt({0, 0, 0}, glm::vec3(1.0f), 3), BodyType::Static, true));
    const ColliderId unit = world.AddCollider(With(SphereAt({0, 0, 0}, 0.5f, 6), BodyType::Kinematic));
    world.Step(Frame);
    EXPECT_TRUE(world.TriggerEvents().empty());
    world.SetLayer(unit, 7);
    world.Step(Frame);
    EXPECT_EQ(world.TriggerEvents().size(), 1u);
}

TEST(PhysicsWorld, TriggerEventsComeSortedByColliderIds) {
    PhysicsWorld world;
    std::vector<ColliderId> traps, units;
    for (int i = 0; i < 3; ++i)
        traps.push_back(world.AddCollider(With(BoxAt({10.0f * i, 0, 0}, glm::vec3(1.0f)), BodyType::Static, true)));
    // The units are added from the last trap back to the first. The trap added first thus gets the
    // units added last, and events listed in the order the units were added would fail the check.
    for (int i = 2; i >= 0; --i) {
        units.push_back(world.AddCollider(With(SphereAt({10.0f * i, 0, 0}), BodyType::Kinematic)));
        units.push_back(world.AddCollider(With(SphereAt({10.0f * i, 0.2f, 0}), BodyType::Kinematic)));
    }
    world.Step(Frame);
    const auto& events = world.TriggerEvents();
    ASSERT_EQ(events.size(), 6u);
    // The trigger id is compared first and the other id breaks ties. The comparison is strict, so
    // a pair reported twice would fail as well.
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_LT(std::tie(events[i - 1].trigger, events[i - 1].other), std::tie(events[i].trigger, events[i].other));
    EXPECT_EQ(events.front().trigger, traps[0]);
}

TEST(PhysicsWorld, RemovedOrDisabledCollidersSendNoLateEvents) {
    PhysicsWorld world;
    const ColliderId trap = world.AddCollider(With(BoxAt({0, 0, 0}, glm::vec3(1.0f)), BodyType::Static, true));
    const ColliderId first = world.AddCollider(With(SphereAt({0, 0, 0}), BodyType::Kinematic));
    const ColliderId second = world.AddCollider(With(SphereAt({0.3f, 0, 0}), BodyType::Kinematic));
    // This step leaves two enter events waiting, one for each unit.
    world.Step(Frame);

    // A trap that removes the other unit while its first enter event is delivered.
    std::vector<TriggerEvent> seen;
    world.DispatchTriggerEvents([&](const TriggerEvent& e) {
        seen.push_back(e);
        world.RemoveCollider(second);
    });
    // The event for the second unit was already waiting when the unit was removed, and it must be
    // dropped instead of delivered.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].other, first);

    world.Step(Frame);
    // The remaining pair carries on as a stay. Both owners are 0 because none was given when the
    // colliders were added.
    EXPECT_EQ(world.TriggerEvents(), (std::vector<TriggerEvent>{{TriggerPhase::Stay, trap, first, 0, 0}}));
    world.RemoveCollider(first);
    // Removing a collider inside a trigger ends its pair without an exit event, so code that
    // counts enters and exits cannot rely on an exit here.
    world.Step(Frame);
    EXPECT_TRUE(world.TriggerEvents().empty());

    // Disabling works like removal; enabling again is a fresh enter.
    const ColliderId third = world.AddCollider(With(SphereAt({0, 0, 0}), BodyType::Kinematic));
    world.Step(Frame);
    world.SetEnabled(third, false);
    // The enter from the last step was still undelivered when the collider was disabled, so
    // delivery has nothing to hand out.
    EXPECT_TRUE(Delivered(world).empty());
    world.Step(Frame);
    EXPECT_TRUE(world.TriggerEvents().empty());
    world.SetEnabled(third, true);
    world.Step(Frame);
    // The pair was forgotten while the collider was disabled, which is why this is an enter and
    // not a stay.
    EXPECT_EQ(world.TriggerEvents(), (std::vector<TriggerEvent>{{TriggerPhase::Enter, trap, third, 0, 0}}));

    // Removing the trap itself: its pair is simply gone.
    world.RemoveCollider(trap);
    world.Step(Frame);
    EXPECT_TRUE(world.TriggerEvents().empty());
}

// A step of zero time empties the event list but keeps the remembered pairs. The next real step
// therefore reports a stay; forgetting the pairs would give a second enter.
TEST(PhysicsWorld, StepWithoutTimeReportsNothing) {
    PhysicsWorld world;
    world.AddCollider(With(BoxAt({0, 0, 0}, glm::vec3(1.0f)), BodyType::Static, true));
    world.AddCollider(With(SphereAt({0, 0, 0}), BodyType::Kinematic));
    world.Step(Frame);
    EXPECT_EQ(world.TriggerEvents().size(), 1u);
    world.Step(0.0f);
    EXPECT_TRUE(world.TriggerEvents().empty());
    world.Step(Frame);
    ASSERT_EQ(world.TriggerEvents().size(), 1u);
    EXPECT_EQ(world.TriggerEvents()[0].phase, TriggerPhase::Stay);
}

// The exception thrown by the inner Step passes out through DispatchTriggerEvents. The world must
// leave its delivering state on that path too, or the plain Step afterwards would be refused as
// well.
TEST(PhysicsWorld, StepInsideTriggerDeliveryIsRefused) {
    PhysicsWorld world;
    world.AddCollider(With(BoxAt({0, 0, 0}, glm::vec3(1.0f)), BodyType::Static, true));
    world.AddCollider(With(SphereAt({0, 0, 0}), BodyType::Kinematic));
    world.Step(Frame);
    EXPECT_THROW(world.DispatchTriggerEvents([&](const TriggerEvent&) { world.Step(Frame); }), std::logic_error);
    world.Step(Frame);  // usable again afterwards
    EXPECT_EQ(world.TriggerEvents().size(), 1u);
}
