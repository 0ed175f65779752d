/*
 * Checks which death clip an animator ends up with when a UnitAnimationController sits beside it.
 * A body is built from an inline template with a given clip list, the world is stepped once, and
 * the animator is then read. With an empty list the controller's own clip is added under the name
 * Death; with a Death clip already there, that one stays.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Units/UnitAnimationController.h"

namespace {

using Core::Damageables::Units::UnitAnimationController;

// Takes no world, so a World must already be alive when it is called. The controller's clip is
// named Fall here, which lets the tests see it renamed to Death.
Engine::SceneObject& Body(const nlohmann::json& animatorClips) {
    const Engine::Template body{
        "tests/FallenBody.json",
        {{"name", "FallenBody"},
         {"components",
          {{{"type", "Engine.AnimationPlayer"}, {"fields", {{"clips", animatorClips}}}},
           {{"type", "Core.Damageables.Units.UnitAnimationController"},
            {"fields", {{"deathAnimation", {{"name", "Fall"}, {"length", 0.8}, {"motion", "FallOver"}}}}}}}}}};
    return Engine::Instantiate(body);
}

TEST(UnitAnimationController, PlaysTheDeathClipBeforeItsFirstFrameAndLogsItsLength) {
    Engine::World world;
    Engine::Log::Capture log;
    Engine::SceneObject& body = Body(nlohmann::json::array());
    auto& animator = *body.GetComponent<Engine::AnimationPlayer>();
    // Nothing plays right after building; the clip is put in and started during the first step.
    EXPECT_EQ(animator.CurrentClip(), "");
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(animator.CurrentClip(), UnitAnimationController::Death);
    ASSERT_NE(animator.FindClip("Death"), nullptr);
    EXPECT_FLOAT_EQ(animator.FindClip("Death")->length, 0.8f);
    EXPECT_TRUE(log.Contains("Length: 0.8"));
    // The returned time is a tenth longer than the 0.8 s clip.
    EXPECT_FLOAT_EQ(body.GetComponent<UnitAnimationController>()->PlayDeathAnimation(), 0.88f);
}

TEST(UnitAnimationController, KeepsTheAnimatorsOwnDeathClip) {
    Engine::World world;
    Engine::SceneObject& body = Body({{{"name", "Death"}, {"length", 2.0}, {"motion", "Sink"}}});
    world.Step(1.0f / 60.0f);
    auto& animator = *body.GetComponent<Engine::AnimationPlayer>();
    // A count of one shows that the controller's FallOver clip was not added beside the animator's
    // Sink clip.
    ASSERT_EQ(animator.clips.size(), 1u);
    EXPECT_EQ(animator.clips[0].motion, Engine::AnimationMotion::Sink);
    EXPECT_EQ(animator.CurrentClip(), "Death");
}

}  // namespace
