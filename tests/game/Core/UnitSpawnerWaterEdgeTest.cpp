#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Audio/GameAudio.h"
#include "game/Core/GameManager.h"
#include "tests/game/Utils/TempAssets.h"

namespace {

// Level 9 as it ships, through the scene list and the game's services. Its water strips
// never move after the level is built, and the spawner refuses a drop wherever the first
// thing under the finger is not the ground.
TEST(UnitSpawnerWaterEdge, AFingerJustOverTheFarEdgeOfLevel9sWaterTouchesTheWater) {
    GameTesting::TempFolder data;
    Engine::World world;
    Engine::DataFolder::SetOverride(data.Path());
    Audio::GameAudio::SetDeviceMode(Audio::GameAudio::DeviceMode::Silent);
    Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
    world.Scenes().LoadSceneList();
    Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/GameServices.json"));
    Core::GameManager::Instance().SetCurrentLevel(9);
    world.Scenes().LoadSceneNow("Level9");
    world.Step(1.0f / 60.0f);

    // The autoplayer's finger of seed 1 in its campaign, from the camera over the field.
    const glm::vec3 origin(0.0f, 42.0f, -20.0f);
    const glm::vec3 direction(-0x1.08df4ap-2f, -0x1.9ecd12p-1f, 0x1.0d5762p-1f);
    const auto first = Engine::PhysicsService::Of(world).Raycast(origin, direction, 300.0f);
    Engine::DataFolder::ClearOverride();

    ASSERT_TRUE(first.has_value());
    ASSERT_NE(first->collider, nullptr);
    EXPECT_EQ(first->collider->Object().Name(), "Water");
    EXPECT_GT(first->point.y, 0.05f);  // on the strip, not the ground below it
}

}  // namespace
