/*
 * Checks two helpers that rewrite a body's velocity: one turns it while keeping its speed, the
 * other sets its speed while keeping its direction. The world is never stepped, so the velocities
 * read back come straight from the helpers.
 */
#include "game/Utils/Extensions/BodyExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using Utils::Extensions::BodyExtensions;

namespace {

struct BodyExtensionsTest : ::testing::Test {
    Engine::World world;
    Engine::Rigidbody* body = nullptr;

    void SetUp() override {
        Engine::SceneObject& ball = world.CreateObject("Ball");
        ball.AddComponent<Engine::SphereCollider>().radius = 0.5f;
        body = &ball.AddComponent<Engine::Rigidbody>();
        body->useGravity = false;
    }
    void ExpectVelocity(const glm::vec3& expected) {
        const glm::vec3 v = body->Velocity();
        EXPECT_NEAR(v.x, expected.x, 1e-5f);
        EXPECT_NEAR(v.y, expected.y, 1e-5f);
        EXPECT_NEAR(v.z, expected.z, 1e-5f);
    }
};

TEST_F(BodyExtensionsTest, ChangeDirectionKeepsTheSpeedAndNormalizeVelocityKeepsTheDirection) {
    body->SetVelocity({3, 4, 0});
    // The speed is 5, from sides 3 and 4. The direction's own length of 2 must not matter, so the
    // result is {0, 0, 5}.
    BodyExtensions::ChangeDirection(*body, {0, 0, 2});
    ExpectVelocity({0, 0, 5});
    BodyExtensions::NormalizeVelocity(*body, 2.0f);
    ExpectVelocity({0, 0, 2});
    BodyExtensions::ChangeDirection(*body, {-1, 1, 0});
    ExpectVelocity({-std::sqrt(2.0f), std::sqrt(2.0f), 0});
}

TEST_F(BodyExtensionsTest, WithoutADirectionTheBodyComesToRest) {
    body->SetVelocity({3, 4, 0});
    // A zero direction cannot be normalised; the result must be rest, not NaN. A resting body
    // likewise has no direction to speed up along.
    BodyExtensions::ChangeDirection(*body, {0, 0, 0});
    ExpectVelocity({0, 0, 0});
    BodyExtensions::NormalizeVelocity(*body, 7.0f);
    ExpectVelocity({0, 0, 0});
}

}  // namespace
