#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "TestUnit.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/Damageables/Buildings/DecorationBuilding.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/Player.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "support/FixtureAssets.h"
#include "tests/game/Utils/TempAssets.h"

namespace UnitTesting {

constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* PLAYER_SOLDIER = "templates/units/test/TestSoldier.json";
constexpr const char* ENEMY_SOLDIER = "templates/units/test/TestSoldierEnemy.json";

// A small battlefield: a 60 x 60 m ground with its navigation mesh, the player side, the
// upgrades and the game manager. A test places the enemy first (buildings, enemy soldiers),
// then StartBattle() registers the enemy side, builds the mesh and starts play; player
// soldiers come after, as the spawner drops them.
struct UnitTest : ::testing::Test {
    Testing::ScopedAssetRoot assets{Testing::AssetsWithGameFixtures()};
    GameTesting::TempFolder data;
    Engine::World world;
    Core::GameManager* gameManager = nullptr;
    Core::Player* player = nullptr;
    Core::EnemyManager* enemies = nullptr;
    Engine::NavMeshSurface* navSurface = nullptr;

    void SetUp() override {
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
        gameManager = &Core::GameManager::Instance();
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/UpgradeManager.json"));

        Engine::SceneObject& ground = world.CreateObject("Ground");
        ground.SetTag("MainPlane");
        ground.SetLayer(*Engine::Layers::NameToLayer("Ground"));
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().size = {60, 1, 60};
        navSurface = &world.CreateObject("Navigation").AddComponent<Engine::NavMeshSurface>();
        navSurface->SetObstacleLayers(Engine::Layers::GetMask({"Building"}));
        player = &world.CreateObject("Player").AddComponent<Core::Player>();
    }

    // A copy of a soldier template with some of its unit fields changed.
    Testing::TestUnit& Soldier(const char* templatePath, glm::vec3 at, const nlohmann::json& fields = {},
                               float headingDegrees = 0.0f) {
        Engine::Template copy = *Engine::Assets::LoadTemplate(templatePath);
        if (fields.is_object()) copy.root["components"][0]["fields"].update(fields);
        Engine::SceneObject& object = Engine::Instantiate(copy, at, Engine::EulerDegrees({0.0f, headingDegrees, 0.0f}));
        return *object.GetComponent<Testing::TestUnit>();
    }

    Testing::TestUnit& EnemySoldier(glm::vec3 at, const nlohmann::json& fields = {}) {
        return Soldier(ENEMY_SOLDIER, at, fields);
    }

    // A dropped player soldier that has just landed, facing +z.
    Testing::TestUnit& PlayerSoldier(glm::vec3 at, const nlohmann::json& fields = {}) {
        Testing::TestUnit& unit = Soldier(PLAYER_SOLDIER, at, fields);
        player->AddUnit(unit);
        unit.OnGrounded();
        return unit;
    }

    // An enemy house: a box of `size` standing on the ground around (x, z) of footCentre.
    Core::Damageables::Buildings::DecorationBuilding& House(glm::vec3 footCentre, glm::vec3 size,
                                                            float health = 100.0f) {
        Engine::Template house{"tests/House.json", nlohmann::json::parse(R"({
            "name": "House", "layer": "Building",
            "components": [
              { "type": "Core.Damageables.Buildings.DecorationBuilding", "fields": { "side": "Enemy" } },
              { "type": "Engine.BoxCollider" } ] })")};
        house.root["components"][0]["fields"]["initialHealth"] = health;
        house.root["components"][1]["fields"]["size"] = {size.x, size.y, size.z};
        Engine::SceneObject& object = Engine::Instantiate(house, footCentre + glm::vec3{0, size.y / 2, 0});
        return *object.GetComponent<Core::Damageables::Buildings::DecorationBuilding>();
    }

    // Something in the way that does not fall: a box on the building layer with no health.
    void Obstacle(glm::vec3 footCentre, glm::vec3 size) {
        Engine::SceneObject& wall = world.CreateObject("Wall");
        wall.SetLayer(*Engine::Layers::NameToLayer("Building"));
        wall.GetTransform().SetPosition(footCentre + glm::vec3{0, size.y / 2, 0});
        wall.AddComponent<Engine::BoxCollider>().size = size;
    }

    // A closed yard of four walls, `half` metres from its centre on each side.
    void Yard(glm::vec3 centre, float half) {
        const float length = 2.0f * half + 1.0f;
        Obstacle(centre + glm::vec3{0, 0, -half}, {length, 3, 1});
        Obstacle(centre + glm::vec3{0, 0, half}, {length, 3, 1});
        Obstacle(centre + glm::vec3{-half, 0, 0}, {1, 3, length});
        Obstacle(centre + glm::vec3{half, 0, 0}, {1, 3, length});
    }

    void StartBattle(Core::GameState state = Core::GameState::FirstTutorialGame) {
        enemies = &world.CreateObject("EnemyManager").AddComponent<Core::EnemyManager>();
        ASSERT_TRUE(navSurface->BuildNavMesh());
        gameManager->SetState(state);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(FRAME);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }
    // Steps until `done` holds; the number of frames, or -1 after `seconds`.
    int StepUntil(float seconds, const std::function<bool()>& done) {
        for (int frame = 1; frame <= static_cast<int>(seconds / FRAME); ++frame) {
            Step();
            if (done()) return frame;
        }
        return -1;
    }
    std::uint64_t Frame() const { return world.GetTime().frameCount; }
};

}  // namespace UnitTesting
