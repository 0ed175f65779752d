#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <glm/glm.hpp>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace NavScene {

constexpr float FRAME = 1.0f / 60.0f;
// Layers of the fixture's own: the surface is told that the first blocks.
constexpr int ObstacleLayer = 20;
constexpr int OtherLayer = 21;

// A level as the navigation sees it: a 60 x 60 m ground object tagged as the main plane (a
// plane scaled to size, as the level files have it) and a navigation surface component.
struct LevelFixture : ::testing::Test {
    Engine::World world;
    Engine::SceneObject* ground = nullptr;
    Engine::NavMeshSurface* navSurface = nullptr;

    void SetUp() override {
        ground = &world.CreateObject("Ground");
        ground->SetTag("MainPlane");
        ground->GetTransform().SetLocalScale({60, 1, 60});
        navSurface = &world.CreateObject("Navigation").AddComponent<Engine::NavMeshSurface>();
        navSurface->SetObstacleLayers(Engine::Layers::MaskOf(ObstacleLayer));
    }

    Engine::NavigationSurface& Mesh() { return Engine::NavigationService::Of(world).Surface(); }

    // A building with a box collider of `size` standing on the ground at (x, z).
    Engine::SceneObject& Building(const char* name, glm::vec3 footCentre, glm::vec3 size) {
        Engine::SceneObject& building = world.CreateObject(name);
        building.SetLayer(ObstacleLayer);
        building.GetTransform().SetPosition(footCentre + glm::vec3{0, size.y / 2, 0});
        building.AddComponent<Engine::BoxCollider>().size = size;
        return building;
    }

    // A wall across the field at z = 0 from x = -20 to 20.
    Engine::SceneObject& Wall() { return Building("Wall", {0, 0, 0}, {40, 4, 2}); }

    float PathLength(glm::vec3 from, glm::vec3 to) {
        const Engine::NavPath path = Mesh().CalculatePath(from, to);
        EXPECT_TRUE(path.IsValid());
        EXPECT_FALSE(path.IsPartial());
        return path.Length();
    }

    // Waits (real time, the worker runs on its own) until the background update is computed;
    // swapping it in is left to the next frame.
    bool WaitForUpdateReady(std::chrono::seconds timeout = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!Mesh().IsUpdateReady()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Steps frames until `done` holds; the number of frames, or -1 after `seconds`.
    template <class Done>
    int StepUntil(float seconds, Done done) {
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
            world.Step(FRAME);
            if (done()) return frame + 1;
        }
        return -1;
    }
};

inline float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2{a.x, a.z}, glm::vec2{b.x, b.z});
}

}  // namespace NavScene
