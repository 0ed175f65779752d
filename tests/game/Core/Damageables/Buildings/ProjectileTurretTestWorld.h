/*
 * Supplies the world, the templates and the stepping helpers that the turret tests share. SetUp
 * builds a ground, a player and a running level; a test then adds turrets from generated JSON or
 * from template files, adds soldiers, and advances time in fixed frames. The objects belong to the
 * world, so the references handed out hold only until the object is destroyed, and projectiles are
 * looked up afresh on each call instead of being tracked.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/Damageables/Buildings/ProjectileTurret.h"
#include "game/Core/Damageables/Buildings/TurretProjectile.h"
#include "game/Core/GameManager.h"
#include "game/Core/Player.h"
#include "support/FixtureAssets.h"
#include "tests/game/Core/Damageables/Units/TestUnit.h"
#include "tests/game/Utils/TempAssets.h"

namespace TurretTesting {

using Core::Damageables::Buildings::ProjectileTurret;
using Core::Damageables::Buildings::TurretProjectile;
using Testing::TestUnit;

// Time step of one frame at 60 frames per second. Frame counts in the tests are worked out from
// it.
constexpr float FRAME = 1.0f / 60.0f;
constexpr const char* GUN_BULLET = "templates/turrets/projectiles/GunBullet.json";

// A turret of `muzzles` muzzles one unit apart across its head (x = -1, 0, 1, ...), each
// with its flash, standing at the origin with a 2 m box.
inline nlohmann::json TurretJson(int muzzles, const nlohmann::json& fields = {}) {
    nlohmann::json spawns = nlohmann::json::array();
    nlohmann::json flashes = nlohmann::json::array();
    nlohmann::json headChildren = nlohmann::json::array();
    for (int i = 0; i < muzzles; ++i) {
        const std::string n = std::to_string(i);
        spawns.push_back({{"ref", "muzzle" + n}});
        flashes.push_back({{"ref", "flash" + n}});
        // Offsets are centred on the head: three muzzles sit at x = -1, 0 and 1, two at -0.5 and
        // 0.5, and a single one at 0.
        headChildren.push_back(
            {{"id", "muzzle" + n},
             {"name", "Muzzle" + n},
             {"position", {static_cast<float>(i) - (muzzles - 1) / 2.0f, 0.0f, 1.2f}},
             {"children",
              {{{"id", "flash" + n},
                {"name", "Flash" + n},
                {"components", {{{"type", "Engine.ParticleEffect"}, {"fields", {{"preset", "muzzleFlash"}}}}}}}}}});
    }
    nlohmann::json turret = {{"initialHealth", 200},
                             {"side", "Enemy"},
                             {"iceRenderer", {{"ref", "ice"}}},
                             {"projectilePrefab", GUN_BULLET},
                             {"projectileDamage", 5},
                             {"totalAttackCooldown", 1.0},
                             {"rotatableT", {{"ref", "head"}}},
                             {"projectileSpawnsT", spawns},
                             {"muzzleEffects", flashes},
                             {"attackSoundName", "TurretShot"}};
    // The default argument is a JSON null, not an empty object, and update() throws when given a
    // null.
    if (fields.is_object()) turret.update(fields);
    return {{"id", "root"},
            {"name", "TestTurret"},
            {"layer", "Building"},
            {"components",
             {{{"type", "Core.Damageables.Buildings.ProjectileTurret"}, {"fields", turret}},
              {{"type", "Engine.BoxCollider"}, {"fields", {{"size", {2, 2, 2}}, {"center", {0, 1, 0}}}}}}},
            {"children",
             {{{"id", "head"}, {"name", "Head"}, {"position", {0, 1.5, 0}}, {"children", headChildren}},
              {{"id", "ice"}, {"name", "Ice"}, {"components", {{{"type", "Engine.MeshRenderer"}}}}}}}};
}

// A 60 x 60 m ground tagged "MainPlane", the player side and a level being played. There is
// no enemy side, so player soldiers stand where they are put.
struct TurretTest : ::testing::Test {
    // Members are destroyed in reverse order, so the world goes first, while the temporary folder
    // and the asset root it may still use exist. Keep `world` declared after both.
    Testing::ScopedAssetRoot assets{Testing::AssetsWithGameFixtures()};
    GameTesting::TempFolder data;
    Engine::World world;
    Core::GameManager* gameManager = nullptr;
    Core::Player* player = nullptr;

    void SetUp() override {
        // Analytics is pointed at the temporary folder before the game manager is fetched and the
        // level starts.
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
        gameManager = &Core::GameManager::Instance();
        // One unit high and centred at -0.5, so its top face lies at y = 0, where the soldiers and
        // turrets are placed.
        Engine::SceneObject& ground = Box("Ground", {0, -0.5f, 0}, {60, 1, 60});
        ground.SetTag(TurretProjectile::GROUND_TAG);
        ground.SetLayer(*Engine::Layers::NameToLayer("Ground"));
        player = &world.CreateObject("Player").AddComponent<Core::Player>();
        // Set last, once the ground and the player exist.
        gameManager->SetState(Core::GameState::Playing);
    }

    // A static box collider of `size` (sized before it is created).
    Engine::SceneObject& Box(const std::string& name, glm::vec3 at, glm::vec3 size) {
        Engine::SceneObject& box = world.CreateObject(name);
        box.SetActive(false);
        box.GetTransform().SetPosition(at);
        box.AddComponent<Engine::BoxCollider>().size = size;
        box.SetActive(true);
        return box;
    }

    ProjectileTurret& Turret(const nlohmann::json& root, glm::vec3 at = glm::vec3(0.0f)) {
        const Engine::Template asset{"templates/test/TestTurret.json", root};
        return *Engine::Instantiate(asset, at).GetComponent<ProjectileTurret>();
    }

    // A copy of a template with some fields of its first component changed.
    Engine::SceneObject& FromTemplate(const std::string& path, glm::vec3 at, const nlohmann::json& fields = {}) {
        // Taken by value, so the field changes below stay out of the loaded template, which other
        // callers may load again.
        Engine::Template copy = *Engine::Assets::LoadTemplate(path);
        // Only the first component is changed, so a template used with `fields` must list the
        // component meant at index 0.
        if (fields.is_object()) copy.root["components"][0]["fields"].update(fields);
        return Engine::Instantiate(copy, at);
    }

    TestUnit& Soldier(glm::vec3 at, bool playerSide = true, const nlohmann::json& fields = {}) {
        const char* path =
            playerSide ? "templates/units/test/TestSoldier.json" : "templates/units/test/TestSoldierEnemy.json";
        // Enemy soldiers here do not fight back.
        nlohmann::json changed = {{"isJumping", false}};
        if (!playerSide) changed["damage"] = 0;
        // Applied after the defaults above, so a caller can override them, including the zero
        // damage of an enemy soldier.
        if (fields.is_object()) changed.update(fields);
        TestUnit& unit = *FromTemplate(path, at, changed).GetComponent<TestUnit>();
        if (playerSide) player->AddUnit(unit);
        return unit;
    }

    // Returns a separate list, so callers can destroy the shots while looping over it. Pointers
    // kept from an earlier call may be stale after a step.
    std::vector<TurretProjectile*> Projectiles() const { return world.FindObjectsOfType<TurretProjectile>(); }

    void Step(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Rounds to the nearest whole frame, since plain truncation could lose one when the division
    // lands just below an integer. For example, 0.75 s gives 45 frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }
};

}  // namespace TurretTesting
