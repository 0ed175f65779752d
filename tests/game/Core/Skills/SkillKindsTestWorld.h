/*
 * Builds a small world for testing single skill kinds from template files. Objects are made
 * through FromTemplate, which patches field values into a copy of the template before
 * instantiating it, and SetUp adds the upgrade manager before a test makes its first skill.
 * Skill() runs one frame itself, while Soldier and Turret leave stepping to the caller.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Haptics.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/Damageables/Buildings/ProjectileTurret.h"
#include "support/FixtureAssets.h"
#include "tests/game/Core/Damageables/Units/TestUnit.h"
#include "tests/game/Utils/TempAssets.h"

namespace SkillTesting {

using Core::Damageables::Buildings::ProjectileTurret;
using Testing::TestUnit;

constexpr float FRAME = 1.0f / 60.0f;

// A field of soldiers and a turret that stand still (no level is being played), the
// upgrades at level 0, and one skill instance made from the game's template.
struct SkillKindTest : ::testing::Test {
    // Declared first, so the asset root is active before the world is built and is released only
    // after the world is gone.
    Testing::ScopedAssetRoot assets{Testing::AssetsWithGameFixtures()};
    GameTesting::TempFolder data;
    Engine::World world;

    void SetUp() override {
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/UpgradeManager.json"));
    }

    Engine::SceneObject& FromTemplate(const std::string& path, glm::vec3 at, const nlohmann::json& fields = {}) {
        // Works on a copy, so overrides for one object do not leak into the loaded template.
        Engine::Template copy = *Engine::Assets::LoadTemplate(path);
        // Only the first component is patched: given keys replace the file's values and the others
        // stay. The default argument is a null value, for which update() would throw, hence the
        // test.
        if (fields.is_object()) copy.root["components"][0]["fields"].update(fields);
        return Engine::Instantiate(copy, at);
    }

    // The skill of the named template, set up (its first frame has run).
    template <class T>
    T& Skill(const std::string& kind, const nlohmann::json& fields = {}) {
        // T has to be a component of the named template, since the result is dereferenced
        // directly.
        T& skill =
            *FromTemplate("templates/skills/" + kind + ".json", glm::vec3(0.0f), fields).template GetComponent<T>();
        Step();
        return skill;
    }

    TestUnit& Soldier(glm::vec3 at, bool playerSide, float health = 100.0f) {
        const char* path =
            playerSide ? "templates/units/test/TestSoldier.json" : "templates/units/test/TestSoldierEnemy.json";
        return *FromTemplate(path, at, {{"initialHealth", health}, {"isJumping", false}}).GetComponent<TestUnit>();
    }

    ProjectileTurret& Turret(glm::vec3 at) {
        return *FromTemplate("templates/turrets/GunTurret.json", at, {{"initialHealth", 300}})
                    .GetComponent<ProjectileTurret>();
    }

    int HeavyTaps() { return world.Global<Engine::Haptics>().Count(Engine::Haptics::Kind::Heavy); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(FRAME);
    }
    // Adding 0.5 rounds to the nearest frame: 0.05 s is about 3 frames, and a quotient such as
    // 2.9999 would otherwise be cut to 2.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }
};

}  // namespace SkillTesting
