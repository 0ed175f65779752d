/*
 * Checks the camera's axes and its two conversions, from world to screen and from screen to a ray,
 * against each other. Screen points are in pixels with y growing downwards, and z holds the depth
 * in front of the camera.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Camera, LookingAtTheOriginFromBehindAndAboveKeepsXToTheRight) {
    Engine::Camera camera;
    camera.position = {0, 10, -10};
    camera.LookAt({0, 0, 0});
    ExpectNear(camera.Forward(), glm::normalize(glm::vec3(0, -1, 1)));
    ExpectNear(camera.Right(), {1, 0, 0});
    EXPECT_GT(camera.Up().y, 0.5f);

    const glm::ivec2 viewport{540, 960};
    const glm::vec3 origin = camera.WorldToScreenPoint({0, 0, 0}, viewport);
    EXPECT_NEAR(origin.x, 270.0f, 1e-3f);
    EXPECT_NEAR(origin.y, 480.0f, 1e-3f);
    // The point lies on the view axis, so its depth is its distance, sqrt(10^2 + 10^2), about
    // 14.14.
    EXPECT_NEAR(origin.z, std::sqrt(200.0f), 1e-3f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}, viewport).x, origin.x);
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, 3}, viewport).y, origin.y) << "farther ahead is higher up the screen";
    EXPECT_LT(camera.WorldToScreenPoint({0, 20, -20}, viewport).z, 0.0f) << "behind the camera";
}

TEST(Camera, ScreenPointRaysPassThroughWhatIsDrawnThere) {
    Engine::Camera camera;
    camera.position = {3, 12, -9};
    camera.fieldOfView = 50.0f;
    camera.LookAt({1, 0, 5});
    const glm::ivec2 viewport{540, 960};
    for (const glm::vec3 world : {glm::vec3(1, 0, 5), glm::vec3(-4, 0, 8), glm::vec3(6, 2, 2), glm::vec3(0, 0, 20)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world, viewport);
        const Engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y}, viewport);
        // Walks along the ray as far as the point is from the ray's own origin, so the check holds
        // wherever on that line the ray starts; it needs a unit direction.
        const glm::vec3 along = ray.origin + ray.direction * glm::length(world - ray.origin);
        ExpectNear(along, world, 1e-3f);
    }
    ExpectNear(camera.ScreenPointToRay({270, 480}, viewport).direction, camera.Forward());
}

}  // namespace
