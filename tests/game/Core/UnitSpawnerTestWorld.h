#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsService.h"
#include "engine/render/SceneRenderers.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/CircleDisplayManager.h"
#include "game/Core/Damageables/Buildings/Base.h"
#include "game/Core/Damageables/Buildings/DecorationBuilding.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/InputController.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/DamageSkill.h"
#include "game/Core/UnitSpawner.h"
#include "game/Core/Upgrades/UpgradeManager.h"
#include "game/Utils/UiClicksChecker.h"
#include "support/TestWorld.h"
#include "tests/game/Utils/TempAssets.h"

namespace SpawnTesting {

constexpr float FRAME = 1.0f / 60.0f;
// The canvas size and the camera projections both use this value; they must agree, or a touch and
// the button under it would no longer meet.
const glm::ivec2 SCREEN{1080, 1920};

// A soldier that never attacks: the spawner's tests only drop and land it.
class TestSoldier : public Core::Damageables::Units::Unit {
    SIEGEDROP_COMPONENT("Tests.SpawnTesting.TestSoldier")

protected:
    // Overridden as empty so that units left standing near the enemy base do not change its health
    // during a test.
    void Attack() override {}
};
// An inline variable exists once in the program however many test files include this header, so
// the name is registered a single time.
inline const Engine::ComponentRegistration<TestSoldier> testSoldierRegistration{TestSoldier::ComponentName.data()};

// A skill kind whose effect is whatever the test asks for, after the base step.
class TestStrike : public Core::Skills::DamageSkill {
    SIEGEDROP_COMPONENT("Tests.SpawnTesting.TestStrike")

public:
    // May stay empty; Activate then does the base step and only records the position.
    std::function<void(const glm::vec3&)> effect;
    std::vector<glm::vec3> firedAt;

    void Activate(const glm::vec3& position) override {
        DamageSkill::Activate(position);
        // Recorded before the effect runs, so an effect that looks at firedAt already finds its
        // own shot there.
        firedAt.push_back(position);
        if (effect) effect(position);
    }
    // The quaternion takes w first, so (1, 0, 0, 0) is the identity: no rotation.
    void Explode(const glm::vec3& position) { SpawnParticleEffect(position, glm::quat(1, 0, 0, 0)); }
    float BuildingFactor() const { return DamageMultiplierToBuildings(); }
    float UnitFactor() const { return DamageMultiplierToUnits(); }
};
inline const Engine::ComponentRegistration<TestStrike> testStrikeRegistration{TestStrike::ComponentName.data()};

inline Engine::TemplateRef<Core::Damageables::Units::Unit> SoldierTemplate(float spawnCost) {
    auto asset = std::make_shared<Engine::Template>();
    // The cost is part of the path, so soldiers of different costs do not share one: 30 gives
    // tests/Soldier30.000000.json.
    asset->path = "tests/Soldier" + std::to_string(spawnCost) + ".json";
    // The agent is listed because the landing tests read it through the unit. The Rifleman type
    // ties the cost to that type's upgrade, which lowers it once the upgrade has a level.
    asset->root = {{"name", "Soldier"},
                   {"layer", "PlayerUnit"},
                   {"components",
                    {{{"type", "Engine.NavMeshAgent"}},
                     {{"type", TestSoldier::ComponentName},
                      {"fields", {{"spawnCost", spawnCost}, {"unitType", "Rifleman"}, {"isJumping", false}}}}}}};
    Engine::TemplateRef<Core::Damageables::Units::Unit> ref;
    ref.asset = asset;
    return ref;
}

inline std::shared_ptr<Engine::Template> SkillTemplate(Engine::Json fields) {
    auto asset = std::make_shared<Engine::Template>();
    asset->path = "tests/TestStrike.json";
    // Each call makes a fresh template with the skill as its only component; the given fields go
    // in unchanged.
    asset->root = {{"name", "Skill"}, {"components", {{{"type", TestStrike::ComponentName}, {"fields", fields}}}}};
    return asset;
}

// A small level: a camera over a 200 x 200 ground (its top at height 0), the enemy base at
// (0, 0, 40) inside a block circle of 14, a decoration building, a crate standing on the
// ground, the input, the player side, the spawner and the circle's display.
struct BattleTest : ::testing::Test {
    // Declared before the world and so destroyed after it, which keeps the folder in place while
    // the world shuts down.
    GameTesting::TempFolder data;
    Engine::World world;
    // The world owns what these pointers refer to. They are null until SetUp has run, and one goes
    // stale if a test destroys its object.
    Core::GameManager* gm = nullptr;
    Engine::Input* input = nullptr;
    Engine::CameraComponent* camera = nullptr;
    Core::InputController* inputController = nullptr;
    Core::EnemyManager* enemies = nullptr;
    Core::Damageables::Buildings::Base* base = nullptr;
    Core::Damageables::Buildings::DecorationBuilding* tower = nullptr;
    Core::UnitSpawner* spawner = nullptr;
    Core::CircleDisplayManager* circle = nullptr;
    Engine::SceneObject* middle = nullptr;
    Engine::SceneObject* holder = nullptr;

    void SetUp() override {
        world.Scenes().SetSceneList({"scenes/Level1.json"});
        // The data folder and the screen size are set before the scene is built, so that its
        // objects find them from the start.
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
        Engine::Canvas::SetScreenSize(world, glm::vec2(SCREEN));
        gm = &Core::GameManager::Instance();
        input = &Engine::Input::Of(world);
        Engine::SceneBuilder(world).BuildScene(Level(), "tests/battle.json");
        // The lookups need the built scene. They return null for a missing object, so anything
        // removed from Level() has to be removed here too.
        camera = world.FindObjectOfType<Engine::CameraComponent>();
        // Aims at a point between the drop area and the enemy base, so that both are in view.
        camera->GetTransform().LookAt({0, 0, 20});
        inputController = world.FindObjectOfType<Core::InputController>();
        enemies = world.FindObjectOfType<Core::EnemyManager>();
        base = world.FindObjectOfType<Core::Damageables::Buildings::Base>();
        tower = world.FindObjectOfType<Core::Damageables::Buildings::DecorationBuilding>();
        spawner = world.FindObjectOfType<Core::UnitSpawner>();
        circle = world.FindObjectOfType<Core::CircleDisplayManager>();
        middle = world.FindByName("Middle");
        holder = world.FindByName("Units");
        // Play begins only when the whole level stands, and the frame after it runs before a test
        // feeds its first touch.
        gm->SetState(Core::GameState::Playing);
        world.Step(FRAME);
    }

    static Engine::Json Level() {
        using Engine::Json;
        auto box = [](glm::vec3 size) {
            return Json{{"type", "Engine.BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}};
        };
        // Objects refer to each other by id: "middle", "holder" and "circle" must match the refs
        // further down. Boxes are placed by their centre, so the ground, 2 thick at height -1, has
        // its top at 0, and the base, 4 high at height 2, stands on it. "Middle" is an object
        // apart from the base, which lets a test move the centre of the block circle without
        // moving the building.
        return Json{
            {"objects",
             Json::array({
                 Json{{"name", "Camera"},
                      {"tag", "MainCamera"},
                      {"position", {0, 40, -30}},
                      {"components", {{{"type", "Engine.Camera"}}}}},
                 Json{{"name", "Upgrades"},
                      {"components", {{{"type", "Core.Upgrades.UpgradeManager"}, {"fields", Upgrades()}}}}},
                 Json{{"name", "Ground"},
                      {"layer", "Ground"},
                      {"position", {0, -1, 0}},
                      {"components", {box({200, 2, 200})}}},
                 Json{{"name", "Crate"}, {"position", {20, 1, 0}}, {"components", {box({2, 2, 2})}}},
                 Json{{"name", "Input"}, {"components", {{{"type", "Core.InputController"}}}}},
                 Json{{"id", "middle"}, {"name", "Middle"}, {"position", {0, 0, 40}}},
                 Json{{"name", "Base"},
                      {"layer", "Building"},
                      {"position", {0, 2, 40}},
                      {"components",
                       {box({4, 4, 4}),
                        {{"type", "Core.Damageables.Buildings.Base"},
                         {"fields", {{"initialHealth", 500}, {"side", "Enemy"}}}}}}},
                 Json{{"name", "Tower"},
                      {"layer", "Building"},
                      {"position", {-40, 2, 40}},
                      {"components",
                       {box({4, 4, 4}),
                        {{"type", "Core.Damageables.Buildings.DecorationBuilding"},
                         {"fields", {{"initialHealth", 500}, {"side", "Enemy"}}}}}}},
                 Json{
                     {"name", "Enemy"},
                     {"components", {{{"type", "Core.EnemyManager"}, {"fields", {{"middleT", {{"ref", "middle"}}}}}}}}},
                 Json{{"name", "Player"}, {"components", {{{"type", "Core.Player"}}}}},
                 Json{{"id", "holder"}, {"name", "Units"}},
                 Json{{"name", "Spawner"},
                      {"components",
                       {{{"type", "Core.UnitSpawner"},
                         {"fields", {{"unitHolder", {{"ref", "holder"}}}, {"planeMask", {"Ground"}}}}}}}},
                 Json{{"id", "circle"},
                      {"name", "BlockCircle"},
                      {"position", {0, 0.05, 40}},
                      {"components", {{{"type", "Engine.MeshRenderer"}, {"fields", {{"color", {1, 0.2, 0.1, 1}}}}}}}},
                 Json{{"name", "CircleDisplay"},
                      {"components",
                       {{{"type", "Core.CircleDisplayManager"}, {"fields", {{"blockCircle", {{"ref", "circle"}}}}}}}}},
             })}};
    }

    // Every type at level 0, 5 % a level.
    static Engine::Json Upgrades() {
        // Both lists are built from the full sets of types, so a type added to the game gets an
        // entry without a change here.
        Engine::Json units = Engine::Json::array(), skills = Engine::Json::array();
        for (auto type : Core::Damageables::Units::AllUnitTypes) {
            units.push_back({{"UnitType", static_cast<int>(type)}, {"UnitUpgrade", {{"statIncreasePerLevel", 0.05}}}});
        }
        for (auto type : Core::Skills::AllSkillTypes) {
            skills.push_back(
                {{"SkillType", static_cast<int>(type)}, {"SkillUpgrade", {{"statIncreasePerLevel", 0.05}}}});
        }
        return {{"unitUpgrades", units}, {"skillUpgrades", skills}};
    }

    glm::vec2 ScreenOf(const glm::vec3& point) const {
        // Projection also yields a depth, which the conversion to two components drops.
        return glm::vec2(camera->View().WorldToScreenPoint(point, SCREEN));
    }
    // Where the touch ray through the screen point of `point` meets the ground, as the
    // physics reports it.
    glm::vec3 GroundUnder(const glm::vec3& point) const {
        const Engine::Ray ray = camera->ScreenPointToRay(ScreenOf(point), SCREEN);
        // The service is reached through a non-const world, hence the cast in this const method;
        // the ray cast itself is only a query.
        auto hit = Engine::PhysicsService::Of(const_cast<Engine::World&>(world))
                       .Raycast(ray.origin, ray.direction, 300.0f, Engine::LayerMask::Of({8}),
                                Engine::TriggerInteraction::Ignore);
        // A miss gives NaN, which fails every near or equal comparison, so a target off the ground
        // cannot pass unnoticed.
        return hit ? hit->point : glm::vec3(NAN);
    }

    void Press(glm::vec2 pixel) { input->FeedFingerDown(0, pixel); }
    void Press(const glm::vec3& point) { Press(ScreenOf(point)); }
    // The finger goes up where it was last seen, so lifting it does not look like a move. With no
    // touch present the position falls back to (0, 0).
    void Release() { input->FeedFingerUp(0, input->FirstTouch() ? input->FirstTouch()->position : glm::vec2(0)); }
    void Step(int frames = 1) { Testing::StepFrames(world, frames, FRAME); }

    // A canvas carrying the click checker, with a button over the given screen point.
    Engine::Button& ButtonAt(glm::vec2 pixel) {
        // Call it before the finger goes down; the spawner asks the click checker made here
        // whether a touch is on the interface.
        Engine::SceneObject& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<Engine::Canvas>();
        canvasObject.AddComponent<Engine::GraphicRaycaster>();
        canvasObject.AddComponent<Utils::UiClicksChecker>();
        Engine::SceneObject& buttonObject = world.CreateObject("Button", &canvasObject.GetTransform());
        auto& rect = buttonObject.AddComponent<Engine::RectTransform>();
        // Both anchors sit in the canvas corner, so the button keeps a fixed size and its position
        // is counted from that corner.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = pixel;  // the canvas is at its reference size: units are pixels
        rect.sizeDelta = {200, 200};
        buttonObject.AddComponent<Engine::Image>();
        return buttonObject.AddComponent<Engine::Button>();
    }

    // The level's skill, made under the player side as the start of play makes it.
    TestStrike& MakeSkill(Engine::Json fields = Engine::Json::object()) {
        // Dereferenced without a check: the scene must hold a Player, as the one from Level()
        // does.
        Core::Player& player = *world.FindObjectOfType<Core::Player>();
        // The two empty options leave position and rotation to the template; only the parent is
        // chosen here.
        auto& skill =
            *Engine::Instantiate(*SkillTemplate(std::move(fields)), std::nullopt, std::nullopt, &player.GetTransform())
                 .GetComponent<TestStrike>();
        // The player keeps a plain pointer to the skill, which belongs to the world.
        player.SetSelectedSkill(&skill);
        return skill;
    }
};

}  // namespace SpawnTesting
