/*
 * Changes a box only through its scene objects, steps the world and raycasts to see whether
 * physics followed. The stages share one world and build on each other: the wall hangs under one
 * parent, then another, then changes layer, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The physics pass leaves colliders whose objects did not move where they are; these are
// the ways an object moves, or changes, without its own position being set.
TEST(PhysicsServicePlacement, CollidersFollowParentsReparentingLayersAndLanding) {
    World world;
    auto& physics = PhysicsService::Of(world);
    SceneObject& base = world.CreateObject("base");
    SceneObject& wall = world.CreateObject("wall", &base.GetTransform());
    wall.GetTransform().SetLocalPosition({0, 1, 5});
    wall.AddComponent<BoxCollider>().size = {4, 2, 1};
    world.Step(FRAME);
    auto distance = [&] {
        auto hit = physics.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, AllLayers);
        // A miss gives -1, which fails the distance checks instead of reading an empty hit.
        return hit ? hit->distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 4.5f, 1e-3f);

    base.GetTransform().SetPosition({0, 0, 5});
    world.Step(FRAME);
    EXPECT_NEAR(distance(), 9.5f, 1e-3f) << "only the parent moved";

    SceneObject& far = world.CreateObject("far");
    far.GetTransform().SetPosition({0, 0, 20});
    // The wall's local offset of 5 now counts from far: 20 + 5 - 0.5 for its half depth gives
    // 24.5.
    wall.GetTransform().SetParent(&far.GetTransform(), false);
    world.Step(FRAME);
    EXPECT_NEAR(distance(), 24.5f, 1e-3f) << "moved under another parent";

    const int building = 20;
    wall.SetLayer(building);
    world.Step(FRAME);
    // The mask leaves out only layer 20, so the ray misses once the collider has taken the new
    // layer.
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, LayerMask(~LayerMask::Of({building}).value)))
        << "a new layer alone";

    SceneObject& crate = world.CreateObject("crate");
    crate.GetTransform().SetPosition({5, 3, 0});
    crate.AddComponent<BoxCollider>();
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    Testing::StepSeconds(world, 0.2f);
    // Nothing lies under the crate, so it is still falling when this stops it.
    body.SetKinematic(true);  // lands, as a dropped unit does
    const glm::vec3 landed = crate.GetTransform().Position();
    world.Step(FRAME);
    auto onCrate = physics.Raycast({5, 10, 0}, {0, -1, 0}, 20.0f, AllLayers);
    ASSERT_TRUE(onCrate);
    EXPECT_NEAR(onCrate->point.y, landed.y + 0.5f, 1e-3f);
}

}  // namespace
