/*
 * Builds small physics worlds and checks what their queries return: ray casts, sphere casts,
 * sphere overlaps, closest points and bounds. The tests add colliders from descriptions, keep the
 * ids they get back, and compare query results with those ids and with positions worked out by
 * hand. Queries follow directly on AddCollider, SetPose, SetEnabled or RemoveCollider with no
 * simulation step between, so the tests also fix that such changes count at once. Each test owns
 * its world, so none depends on what another left behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestHelpers.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

constexpr int GroundLayer = 8;
constexpr int WallLayer = 9;

// Along +Z from the origin at height 1: a box on "Ignore Raycast" at z 2, a trigger at
// z 3 and a wall at z 5, all half a unit deep, over a ground on its own layer.
struct Corridor {
    PhysicsWorld world;
    ColliderId ground, ignored, trigger, wall;

    // With half extents of 0.5 the near faces lie at z 1.5, 2.5 and 4.5, which are the distances a
    // ray from z 0 must report. The four owners differ (100, 1, 2, 3), so a hit that names the
    // wrong owner shows up.
    Corridor() {
        ground = AddGround(world, GroundLayer, 100);
        ignored = world.AddCollider(BoxAt({0, 1, 2}, glm::vec3(0.5f), Layers::IgnoreRaycast, 1));
        ColliderDesc t = BoxAt({0, 1, 3}, glm::vec3(0.5f), 0, 2);
        t.isTrigger = true;
        trigger = world.AddCollider(t);
        wall = world.AddCollider(BoxAt({0, 1, 5}, glm::vec3(0.5f), WallLayer, 3));
    }
};

}  // namespace

// The same ray is cast in each case; only its mask, trigger mode and length change, so a different
// result can come from the filters alone.
TEST(PhysicsWorld, RaycastHonoursMasksTriggersAndDistance) {
    Corridor c;
    struct Case {
        const char* what;
        LayerMask mask;
        TriggerInteraction triggers;
        float maxDistance;
        // NoCollider means the ray must miss; the distance of such a case is not looked at.
        ColliderId expected;
        float distance;
    };
    const Case cases[] = {
        {"default mask skips Ignore Raycast and triggers", Layers::DefaultRaycastMask(), TriggerInteraction::Ignore,
         PhysicsWorld::Infinity, c.wall, 4.5f},
        {"triggers hit when asked", Layers::DefaultRaycastMask(), TriggerInteraction::Collide, 100.0f, c.trigger, 2.5f},
        {"the world default hits triggers", Layers::DefaultRaycastMask(), TriggerInteraction::UseGlobal, 100.0f,
         c.trigger, 2.5f},
        {"an explicit mask sees Ignore Raycast", Layers::MaskOf(Layers::IgnoreRaycast), TriggerInteraction::Ignore,
         100.0f, c.ignored, 1.5f},
        {"a ground-only mask finds nothing ahead", Layers::MaskOf(GroundLayer), TriggerInteraction::Collide, 100.0f,
         NoCollider, 0.0f},
        {"too short to reach the wall", Layers::DefaultRaycastMask(), TriggerInteraction::Ignore, 4.0f, NoCollider,
         0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The direction has length 2 on purpose of the check: distances must still come out in
        // world units. The wall is expected at 4.5, not 2.25, and a limit of 4 must stop short of
        // it rather than reach z 8.
        const auto hit = c.world.Raycast({0, 1, 0}, {0, 0, 2}, k.maxDistance, k.mask, k.triggers);
        if (k.expected == NoCollider) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, k.expected);
        EXPECT_EQ(hit->owner, c.world.Owner(k.expected));
        EXPECT_NEAR(hit->distance, k.distance, 1e-3f);
        // The ray starts at z 0 and runs along +Z, so the z of the hit point equals the distance,
        // and the normal of the face it meets points back along -Z.
        EXPECT_NEAR(hit->point.z, k.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }

    // Turning the world's setting off changes what a query without an explicit trigger mode finds:
    // the trigger at 2.5 is passed over and the wall behind it is hit.
    c.world.SetQueriesHitTriggers(false);
    EXPECT_EQ(c.world.Raycast({0, 1, 0}, {0, 0, 1})->collider, c.wall);
}

// The ray starts away from the corridor's boxes and masks in the ground layer alone. From height
// 10 straight down it travels 10 units to the surface at y 0.
TEST(PhysicsWorld, RaycastDownFindsTheGroundPlane) {
    Corridor c;
    const auto hit =
        c.world.Raycast({7, 10, -3}, {0, -1, 0}, 300.0f, Layers::MaskOf(GroundLayer), TriggerInteraction::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, c.ground);
    EXPECT_EQ(hit->owner, 100u);
    EXPECT_NEAR(hit->point.x, 7.0f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    // A direction of zero length gives no hit instead of throwing.
    EXPECT_FALSE(c.world.Raycast({7, 10, -3}, {0, 0, 0}).has_value());
}

// The ray is cast again after enabling, which shows that the earlier miss came from the disabled
// state and not from the ray or its mask. Removal reports true once and false for an id that is
// already gone, and the overlap query must agree with the ray.
TEST(PhysicsWorld, DisabledAndRemovedCollidersAreNotFound) {
    Corridor c;
    c.world.SetEnabled(c.wall, false);
    EXPECT_FALSE(c.world.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, Layers::MaskOf(WallLayer)).has_value());
    c.world.SetEnabled(c.wall, true);
    EXPECT_TRUE(c.world.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, Layers::MaskOf(WallLayer)).has_value());
    EXPECT_TRUE(c.world.RemoveCollider(c.wall));
    EXPECT_FALSE(c.world.RemoveCollider(c.wall));
    EXPECT_FALSE(c.world.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, Layers::MaskOf(WallLayer)).has_value());
    EXPECT_TRUE(c.world.OverlapSphere({0, 1, 5}, 1.0f, Layers::MaskOf(WallLayer)).empty());
}

TEST(PhysicsWorld, SphereCastFillsAtMostItsBufferNearestFirst) {
    PhysicsWorld world;
    std::vector<ColliderId> boxes;
    // The boxes stand at z 2, 4, up to 16, with x switching between 0.3 and 0. Even at x 0.3 a box
    // spans -0.2 to 0.8, so the centre line of the sweep still meets its front face.
    for (int i = 1; i <= 8; ++i) boxes.push_back(world.AddCollider(BoxAt({0.3f * (i % 2), 1, 2.0f * i})));
    const ColliderId touching = world.AddCollider(SphereAt({0.5f, 1, 0}, 0.5f));  // overlaps at the start
    const ColliderId aside = world.AddCollider(BoxAt({5, 1, 6}));                 // off the path

    std::array<RaycastHit, 5> five{};
    // Nine colliders lie on the path but the buffer holds five, so the cast has to keep the
    // nearest five: the touching sphere and the first four boxes.
    ASSERT_EQ(world.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 30.0f, five), 5);
    EXPECT_EQ(five[0].collider, touching);
    EXPECT_FLOAT_EQ(five[0].distance, 0.0f);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(five[i].collider, boxes[i - 1]);
        // The sphere stops when its centre is one radius (0.5) and one half extent (0.5) short of
        // the box centre. Box 3 at z 6 is therefore met at distance 5.
        EXPECT_NEAR(five[i].distance, 2.0f * i - 1.0f, 0.02f);
    }

    std::array<RaycastHit, 16> many{};
    const int count = world.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 30.0f, many);
    // Eight boxes and the touching sphere make nine. The box at x 5 begins at x 4.5, while the
    // sweep reaches no further than x 0.5.
    EXPECT_EQ(count, 9);
    for (int i = 0; i < count; ++i) EXPECT_NE(many[i].collider, aside);
    for (int i = 1; i < count; ++i) EXPECT_LE(many[i - 1].distance, many[i].distance);

    // An empty buffer is valid input and gives 0, as does a mask that matches nothing; a radius of
    // zero is refused with an exception.
    EXPECT_EQ(world.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 30.0f, std::span<RaycastHit>()), 0);
    EXPECT_EQ(world.SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, 30.0f, many, Layers::MaskOf(3)), 0);
    EXPECT_THROW(world.SphereCast({0, 1, 0}, 0.0f, {0, 0, 1}, 30.0f, many), std::invalid_argument);
}

// Owner 7 has two colliders and must appear twice, since hits are counted per collider and not per
// owner. The vectors are compared whole, so the order of the hits, here the order of adding, is
// checked as well.
TEST(PhysicsWorld, OverlapSphereReportsEveryShapeOnce) {
    PhysicsWorld world;
    ColliderDesc first = SphereAt({1, 0, 0}, 0.5f, 0, 7);
    ColliderDesc second = first;
    // The offset puts the box centre at (-1, 0, 1). Its nearest point to the origin is (-0.7, 0,
    // 0.7), about 0.99 away and so inside the query radius of 1.5.
    second.shape = ColliderShape::Box(glm::vec3(0.3f), glm::vec3(0, 0, 1));  // offset in the owner's space
    second.position = {-1, 0, 0};
    const ColliderId a = world.AddCollider(first);
    const ColliderId b = world.AddCollider(second);
    const ColliderId other = world.AddCollider(BoxAt({0, -1, 0}, glm::vec3(0.5f), 4, 8));
    // The centre is about 2.83 from the origin, so the surface is 1.83 away and outside 1.5. Its
    // bounds start at x 1 and z 1, though, so a test on bounds alone would report it.
    world.AddCollider(SphereAt({2, 0, 2}, 1.0f, 0, 9));  // its bounds reach in, its sphere does not
    ColliderDesc sensor = SphereAt({0, 1, 0}, 0.4f, 0, 10);
    sensor.isTrigger = true;
    const ColliderId trigger = world.AddCollider(sensor);

    const auto all = world.OverlapSphere({0, 0, 0}, 1.5f, AllLayers, TriggerInteraction::Collide);
    const std::vector<ColliderHit> expected{{a, 7}, {b, 7}, {other, 8}, {trigger, 10}};
    EXPECT_EQ(all, expected);

    const auto solid = world.OverlapSphere({0, 0, 0}, 1.5f, AllLayers, TriggerInteraction::Ignore);
    EXPECT_EQ(solid, (std::vector<ColliderHit>{{a, 7}, {b, 7}, {other, 8}}));
    const auto layerFour = world.OverlapSphere({0, 0, 0}, 1.5f, Layers::MaskOf(4));
    EXPECT_EQ(layerFour, (std::vector<ColliderHit>{{other, 8}}));
    // The nearest surfaces are 0.5 away, so a radius of 0.4 touches nothing.
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0.4f).empty());
}

TEST(PhysicsWorld, ClosestPointOnBounds) {
    PhysicsWorld world;
    ColliderDesc d = BoxAt({5, 0, 0});
    // The shape is centred one unit above the collider's position, so the first box has bounds
    // from (4, 0, -1) to (6, 2, 1).
    d.shape = ColliderShape::Box(glm::vec3(1.0f), glm::vec3(0, 1, 0));
    const ColliderId box = world.AddCollider(d);
    d.position = {0, 0, 20};
    d.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    const ColliderId turned = world.AddCollider(d);

    struct Case {
        ColliderId collider;
        glm::vec3 point;
        glm::vec3 expected;
    };
    // Turned by 45 degrees about Y, a square with half side 1 reaches sqrt(2) along X and Z. The
    // shape's offset lies on the turning axis, so the centre stays over x 0.
    const float diagonal = std::sqrt(2.0f);
    const Case cases[] = {
        {box, {0, 0.5f, 0}, {4, 0.5f, 0}},         // outside one face
        {box, {9, 5, -3}, {6, 2, -1}},             // outside a corner
        {box, {5.5f, 1, 0.5f}, {5.5f, 1, 0.5f}},   // inside: the point itself
        {turned, {10, 1, 20}, {diagonal, 1, 20}},  // a turned box has wider bounds
    };
    for (const Case& k : cases) {
        const glm::vec3 p = world.ClosestPointOnBounds(k.collider, k.point);
        EXPECT_NEAR(p.x, k.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, k.expected.y, 1e-4f);
        EXPECT_NEAR(p.z, k.expected.z, 1e-4f);
    }
}

TEST(PhysicsWorld, MovedCollidersAreFoundAtTheirNewPlaceAtOnce) {
    PhysicsWorld world;
    const ColliderId unit = world.AddCollider(With(SphereAt({0, 0, 0}), BodyType::Kinematic));

    // No Step follows the move: the old place must be empty and the new one occupied for the very
    // next query.
    world.SetPose(unit, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.0f).empty());
    EXPECT_EQ(world.OverlapSphere({10, 0, 0}, 1.0f).size(), 1u);
    const auto hit = world.Raycast({10, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);

    // Scale grows the shape: the sphere's radius follows the largest axis.
    world.SetPose(unit, {10, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1, 3, 1));
    // The radius grows from 0.5 to 1.5 through the Y scale of 3 and applies in all directions, so
    // the bounds reach x 11.5 although the X scale is 1.
    EXPECT_NEAR(world.Raycast({10, 5, 0}, {0, -1, 0})->point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(world.GetBounds(unit).max.x, 11.5f, 1e-4f);
}

// Bullet's ray test reports a box hit a little past its faces, and only for bodies whose
// bounds in the broadphase let the ray through. A collider added where it
// stands and never moved must be seen exactly as one placed there: a finger's ray just over
// the far edge of level 9's water strip hit the water after the strip was placed, and the
// ground behind it while the strip kept the bounds it was added with.
TEST(PhysicsWorld, AColliderAddedWhereItStandsIsHitLikeOnePlacedThere) {
    const glm::vec3 origin(0.0f, 42.0f, -20.0f);
    // The hexadecimal literals keep the direction exact to the last bit. The ray comes down to the
    // strip's top at y 0.1 near z 7.207, while the strip ends at 6 + 0.5 * 2.4 = 7.2, so a
    // slightly rounded direction could change the outcome.
    const glm::vec3 grazing(-0x1.08df4ap-2f, -0x1.9ecd12p-1f, 0x1.0d5762p-1f);
    ColliderDesc water = BoxAt({-25.5f, 0.0f, 6.0f}, {0.5f, 0.1f, 0.5f});
    water.scale = {29.0f, 1.0f, 2.4f};

    for (const BodyType body : {BodyType::Static, BodyType::Kinematic}) {
        SCOPED_TRACE(body == BodyType::Static ? "static" : "kinematic");
        PhysicsWorld added;
        const ColliderId standing = added.AddCollider(With(water, body));
        added.SetPose(standing, water.position, Identity, water.scale);  // where it already is

        PhysicsWorld placed;
        const ColliderId moved = placed.AddCollider(With(water, body));
        // Going 50 units away and back makes both calls real moves, unlike the SetPose above,
        // which repeats the pose the collider was added with.
        placed.SetPose(moved, water.position + glm::vec3(0, 0, 50), Identity, water.scale);
        placed.SetPose(moved, water.position, Identity, water.scale);

        const auto seen = placed.Raycast(origin, grazing, 300.0f);
        const auto hit = added.Raycast(origin, grazing, 300.0f);
        // The placed world is the yardstick, so the test stops if its ray misses. A miss in the
        // other world is only recorded, which lets the second body type run too.
        ASSERT_TRUE(seen.has_value());
        EXPECT_TRUE(hit.has_value());
        if (hit) {
            // The distances are compared exactly, because both worlds should end with the same
            // geometry for the same ray.
            EXPECT_EQ(hit->distance, seen->distance);
        }
    }
}

// The height of 2 includes the round caps: centred at y 1, the capsule reaches from 0 to 2. If 2
// were the straight part alone, the top would be at 2.5.
TEST(PhysicsWorld, CapsuleStandsAlongYWithItsFullHeight) {
    PhysicsWorld world;
    ColliderDesc d;
    d.shape = ColliderShape::Capsule(0.5f, 2.0f, glm::vec3(0, 1, 0));  // feet at the owner's origin
    d.position = {3, 0, 0};
    const ColliderId capsule = world.AddCollider(d);
    EXPECT_NEAR(world.Raycast({3, 5, 0}, {0, -1, 0})->point.y, 2.0f, 1e-3f);
    EXPECT_NEAR(world.Raycast({0, 1, 0}, {1, 0, 0})->point.x, 2.5f, 5e-3f);
    const Bounds b = world.GetBounds(capsule);
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 2.0f, 1e-4f);
}

// Bad values raise invalid_argument and unknown ids raise out_of_range, so callers can tell the
// two apart.
TEST(PhysicsWorld, RejectsBadColliderInput) {
    PhysicsWorld world;
    ColliderDesc badLayer = BoxAt({0, 0, 0});
    badLayer.layer = 32;
    ColliderDesc badBox = BoxAt({0, 0, 0}, glm::vec3(1, 0, 1));
    ColliderDesc badSphere = SphereAt({0, 0, 0}, -1.0f);
    ColliderDesc massless = With(BoxAt({0, 0, 0}), BodyType::Dynamic);
    massless.mass = 0.0f;
    ColliderDesc nanPose = BoxAt({0, std::nanf(""), 0});
    for (const ColliderDesc& d : {badLayer, badBox, badSphere, massless, nanPose})
        EXPECT_THROW(world.AddCollider(d), std::invalid_argument);
    // A refused description must leave nothing behind in the world.
    EXPECT_EQ(world.ColliderCount(), 0u);

    // The world is still empty here, so 42 cannot be the id of a collider.
    EXPECT_THROW(world.SetPose(42, {0, 0, 0}, glm::quat(1, 0, 0, 0)), std::out_of_range);
    EXPECT_THROW(world.GetBounds(42), std::out_of_range);
    const ColliderId box = world.AddCollider(BoxAt({0, 0, 0}));
    // A quaternion of all zeros has no length to normalise by and so describes no rotation.
    EXPECT_THROW(world.SetPose(box, {0, 0, 0}, glm::quat(0, 0, 0, 0)), std::invalid_argument);
    EXPECT_THROW(world.SetLayer(box, -1), std::invalid_argument);
}
