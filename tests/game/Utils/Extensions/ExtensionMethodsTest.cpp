/*
 * Checks that setting an image's alpha replaces the old value of 0.8 with 0.25, without
 * multiplying the two, and leaves red, green and blue unchanged.
 */
#include "game/Utils/Extensions/ExtensionMethods.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

using Utils::Extensions::ExtensionMethods;

namespace {

TEST(ExtensionMethods, SetAlphaKeepsTheColourAndReplacesItsAlpha) {
    Engine::World world;
    Engine::Image& image = world.CreateObject("Image").AddComponent<Engine::Image>();
    image.color = {0.2f, 0.4f, 0.6f, 0.8f};
    ExtensionMethods::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
}

}  // namespace
