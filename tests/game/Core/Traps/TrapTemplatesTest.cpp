/*
 * Walks the game's trap template folder, instantiates each JSON file in one world, and checks
 * collider, layer and visible mesh on those that hold a trap component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TrapTestWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "game/Core/Traps/Trap.h"

using namespace TrapTesting;

namespace {

using TrapTemplates = TrapTest;

TEST_F(TrapTemplates, EveryTrapIsAStaticTriggerOnTheTrapLayerAndEveryFileInstantiates) {
    const std::filesystem::path folder = Testing::SourceDir() / "assets" / "templates" / "traps";
    int traps = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // Templates are named relative to the assets folder, and generic_string() keeps forward
        // slashes on every platform.
        const std::string path =
            std::filesystem::relative(entry.path(), Testing::SourceDir() / "assets").generic_string();
        SCOPED_TRACE(path);
        Engine::SceneObject* object = nullptr;
        // Traps stand 3 units apart along x. Effects do not raise the count, so the next file
        // reuses their spot.
        ASSERT_NO_THROW(object =
                            &Engine::Instantiate(*Engine::Assets::LoadTemplate(path), glm::vec3(3.0f * traps, 0, 0)));
        if (!object->GetComponent<Core::Traps::Trap>()) continue;  // an effect
        ++traps;
        const auto* volume = object->GetComponent<Engine::Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->IsTrigger());
        EXPECT_EQ(object->GetComponent<Engine::Rigidbody>(), nullptr);
        EXPECT_EQ(object->Layer(), *Engine::Layers::NameToLayer("Trap"));
        EXPECT_FALSE(object->GetComponentsInChildren<Engine::MeshRenderer>().empty());
    }
    // Without this count, a folder with no traps would pass, as the checks in the loop would not
    // run.
    EXPECT_EQ(traps, 3);
    // Runs a frame with all the instantiated objects in the world together.
    EXPECT_NO_THROW(Step());
}

}  // namespace
