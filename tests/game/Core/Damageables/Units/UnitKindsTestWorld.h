#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Audio/GameAudio.h"
#include "game/Core/Damageables/Buildings/DecorationBuilding.h"
#include "game/Core/Damageables/Units/Flamethrower.h"
#include "game/Core/Damageables/Units/HeavyInfantryMan.h"
#include "game/Core/Damageables/Units/RiflemanUnit.h"
#include "game/Core/Damageables/Units/RocketMan.h"
#include "game/Core/Damageables/Units/Tank.h"
#include "game/Core/Damageables/Units/WarRobot.h"
#include "game/Core/GameManager.h"
#include "tests/game/Utils/TempAssets.h"

namespace KindTesting {

using namespace Core::Damageables;
using namespace Core::Damageables::Units;

constexpr float FRAME = 1.0f / 60.0f;

// A unit kind with its attack and attack state in reach of the tests.
template <class Kind>
class Exposed : public Kind {
public:
    void StartAttack() { this->Attack(); }
    bool IsAttacking() const { return this->attacking; }
    float CurrentAttackCooldown() const { return this->currentAttackCooldown; }
    bool IsApproaching() const { return this->approaching; }
    void SetApproaching(bool value) { this->approaching = value; }
    void SetTarget(Damageable* value) { this->target.Reset(value); }
};

#define KIND_TEST_TYPE(Name, Kind)                                        \
    class Name : public Exposed<Kind> {                                   \
        SIEGEDROP_COMPONENT("Test." #Kind)                                \
    };                                                                    \
    inline const Engine::ComponentRegistration<Name> Name##Registration { \
        "Test." #Kind                                                     \
    }

KIND_TEST_TYPE(TestRifleman, RiflemanUnit);
KIND_TEST_TYPE(TestHeavyInfantry, HeavyInfantryMan);
KIND_TEST_TYPE(TestFlamethrower, Flamethrower);
KIND_TEST_TYPE(TestRocketMan, RocketMan);
KIND_TEST_TYPE(TestTank, Tank);
KIND_TEST_TYPE(TestWarRobot, WarRobot);

// The player template of a kind ("Rifleman", "Tank", ...).
inline std::string PlayerTemplate(const std::string& kind) {
    return "templates/units/player/" + kind + ".json";
}
inline std::string EnemyTemplate(const std::string& kind) {
    return "templates/units/enemy/" + kind + ".json";
}

// A world with the game manager (not playing unless a test says so), effects and sounds.
// Units come from the game's own templates; a kind under test is made as its exposed test
// type, with some of its fields changed.
struct KindTest : ::testing::Test {
    GameTesting::TempFolder data;
    Engine::World world;
    Core::GameManager* gameManager = nullptr;

    void SetUp() override {
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
        Audio::GameAudio::Of(world).UseSettingsFolder(data.Path());
        gameManager = &Core::GameManager::Instance();
        Engine::Instantiate(*Engine::Assets::LoadTemplate("templates/services/UpgradeManager.json"));
    }

    // A copy of the player template `kind` with its unit component made `testType` (empty:
    // the game's own) and `fields` changed, at `at` facing +z.
    Engine::SceneObject& SpawnKind(const std::string& kind, const std::string& testType, glm::vec3 at,
                                   const nlohmann::json& fields = {}) {
        Engine::Template copy = *Engine::Assets::LoadTemplate(PlayerTemplate(kind));
        nlohmann::json& unit = copy.root["components"][0];
        if (!testType.empty()) unit["type"] = testType;
        if (fields.is_object()) unit["fields"].update(fields);
        if (fields.contains("side") && fields["side"] == "Enemy") copy.root["layer"] = "EnemyUnit";
        return Engine::Instantiate(copy, at);
    }

    template <class T>
    T& Spawn(const std::string& kind, glm::vec3 at, const nlohmann::json& fields = {}) {
        return *SpawnKind(kind, std::string(T::ComponentName), at, fields).template GetComponent<T>();
    }

    // A plain rifleman of `side` standing at `at`, a target or a bystander.
    Unit& Soldier(Side side, glm::vec3 at, float health = 100.0f) {
        nlohmann::json fields = {{"initialHealth", health}, {"side", side == Side::Enemy ? "Enemy" : "Player"}};
        return *SpawnKind("Rifleman", "", at, fields).GetComponent<Unit>();
    }

    // An enemy house: a box of `size` standing on the ground around `footCentre`; once dead
    // it sinks slowly (4 m in 4 s).
    Buildings::DecorationBuilding& House(glm::vec3 footCentre, glm::vec3 size = glm::vec3(2.0f),
                                         float health = 200.0f) {
        Engine::Template house{"tests/KindHouse.json", nlohmann::json::parse(R"({
            "name": "House", "layer": "Building",
            "components": [
              { "type": "Core.Damageables.Buildings.DecorationBuilding", "fields": {
                  "side": "Enemy", "yDepthOnDestroy": -4, "moveUnderGroundDuration": 4 } },
              { "type": "Engine.BoxCollider" } ] })")};
        house.root["components"][0]["fields"]["initialHealth"] = health;
        house.root["components"][1]["fields"]["size"] = {size.x, size.y, size.z};
        Engine::SceneObject& object = Engine::Instantiate(house, footCentre + glm::vec3{0, size.y / 2, 0});
        return *object.GetComponent<Buildings::DecorationBuilding>();
    }

    // A wall without health.
    Engine::SceneObject& Wall(glm::vec3 centre, glm::vec3 size) {
        Engine::SceneObject& wall = world.CreateObject("Wall");
        wall.GetTransform().SetPosition(centre);
        wall.AddComponent<Engine::BoxCollider>().size = size;
        return wall;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(FRAME);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }
    int CountNamed(const std::string& name) const {
        int count = 0;
        for (Engine::SceneObject* root : world.RootObjects()) count += root->Name() == name ? 1 : 0;
        return count;
    }
};

}  // namespace KindTesting
