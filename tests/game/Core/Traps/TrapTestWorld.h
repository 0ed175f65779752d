/*
 * Builds an empty world over the fixture assets and fills it from JSON templates as a test asks. A
 * test places traps and soldiers by position, advances the world in fixed frames of 1/60 s, then
 * reads a soldier's health or looks a trap up by name.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "support/FixtureAssets.h"
#include "tests/game/Core/Damageables/Units/TestUnit.h"
#include "tests/game/Utils/TempAssets.h"

namespace TrapTesting {

using Testing::TestUnit;

constexpr float FRAME = 1.0f / 60.0f;

// A field with traps and soldiers standing where they are put: no level is being played,
// so the soldiers neither walk nor fight, and only the traps act.
struct TrapTest : ::testing::Test {
    // Members are destroyed in reverse order, so the asset root and the data folder outlive the
    // world that uses them.
    Testing::ScopedAssetRoot assets{Testing::AssetsWithGameFixtures()};
    GameTesting::TempFolder data;
    Engine::World world;

    void SetUp() override { Analytics::AnalyticsServices::Of(world).UseFolder(data.Path()); }

    Engine::SceneObject& FromTemplate(const std::string& path, glm::vec3 at, const nlohmann::json& fields = {}) {
        Engine::Template copy = *Engine::Assets::LoadTemplate(path);
        // Overrides reach only the first component, so the one to be changed must stand first in
        // its template. The default argument is a null JSON value, not an object, and skips the
        // merge.
        if (fields.is_object()) copy.root["components"][0]["fields"].update(fields);
        return Engine::Instantiate(copy, at);
    }

    template <class T>
    T& Trap(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
        return *FromTemplate("templates/traps/" + name + ".json", at).GetComponent<T>();
    }

    TestUnit& Soldier(glm::vec3 at, bool playerSide = true, float health = 100.0f) {
        const char* path =
            playerSide ? "templates/units/test/TestSoldier.json" : "templates/units/test/TestSoldierEnemy.json";
        return *FromTemplate(path, at, {{"initialHealth", health}}).GetComponent<TestUnit>();
    }

    bool Exists(const char* name) const { return world.FindByName(name) != nullptr; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(FRAME);
    }
    // Adding 0.5 rounds to the nearest frame: 1 s gives 60 frames even if the float quotient comes
    // out just under 60.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }
};

}  // namespace TrapTesting
