#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/GameManager.h"
#include "game/Core/PrefabStorage.h"
#include "game/Core/Skills/Skill.h"
#include "tests/game/Utils/TempAssets.h"

namespace RosterTesting {

// A unit kind that never attacks: the roster only reads its template.
class Soldier : public Core::Damageables::Units::Unit {
    SIEGEDROP_COMPONENT("Tests.Roster.Soldier")

protected:
    void Attack() override {}
};
inline const Engine::ComponentRegistration<Soldier> soldierRegistration{Soldier::ComponentName.data()};

class Strike : public Core::Skills::Skill {
    SIEGEDROP_COMPONENT("Tests.Roster.Strike")
};
inline const Engine::ComponentRegistration<Strike> strikeRegistration{Strike::ComponentName.data()};

struct UnitSpec {
    std::string name;
    int price = 0;
    bool needsToBePurchased = true;
    const char* type = "Rifleman";
    float spawnCost = 10.0f;
};

struct SkillSpec {
    std::string name;
    int availableAtLevel = 1;
    const char* type = "Airstrike";
};

// A temporary assets folder with unit and skill templates, and a world with the game manager
// and, once Catalogue() has been called, the catalogue and the roster on one services object.
struct RosterTest : ::testing::Test {
    GameTesting::TempAssets assets;
    GameTesting::TempFolder data;
    Engine::World world;
    Core::GameManager* game = nullptr;
    Core::PrefabStorage* storage = nullptr;
    Core::CurrentUnitSkillSelection* roster = nullptr;

    void SetUp() override {
        Analytics::AnalyticsServices::Of(world).UseFolder(data.Path());
        world.Scenes().SetSceneList({"scenes/Level1.json", "scenes/Level2.json", "scenes/Level3.json"});
        game = &Core::GameManager::Instance();
        // The game's own upgrade list, so units and skills find their upgrade.
        const std::string upgrades = "templates/services/UpgradeManager.json";
        assets.Write(upgrades, GameTesting::TempFolder::Read(Testing::SourceDir() / "assets" / upgrades));
        Engine::Instantiate(*Engine::Assets::LoadTemplate(upgrades));
    }

    static std::string UnitPath(const std::string& name) { return "templates/units/" + name + ".json"; }
    static std::string SkillPath(const std::string& name) { return "templates/skills/" + name + ".json"; }

    void WriteUnit(const UnitSpec& unit) const {
        const nlohmann::json root = {{"name", unit.name},
                                     {"components",
                                      {{{"type", "Tests.Roster.Soldier"},
                                        {"fields",
                                         {{"side", "Player"},
                                          {"initialHealth", 50},
                                          {"needsToBePurchased", unit.needsToBePurchased},
                                          {"purchasePrice", unit.price},
                                          {"unitType", unit.type},
                                          {"spawnCost", unit.spawnCost},
                                          {"unitName", unit.name}}}}}}};
        assets.Write(UnitPath(unit.name), root.dump());
    }

    void WriteSkill(const SkillSpec& skill) const {
        const nlohmann::json root = {{"name", skill.name},
                                     {"components",
                                      {{{"type", "Tests.Roster.Strike"},
                                        {"fields",
                                         {{"availableAtLevel", skill.availableAtLevel},
                                          {"skillType", skill.type},
                                          {"skillName", skill.name}}}}}}};
        assets.Write(SkillPath(skill.name), root.dump());
    }

    // Writes the templates, builds the services object with the catalogue in the given order
    // (the default unit and skill are the first of each) and runs one frame, so the roster has
    // filled its free units and available skills.
    void Catalogue(const std::vector<UnitSpec>& units, const std::vector<SkillSpec>& skills = {{"Strike"}}) {
        nlohmann::json unitPaths = nlohmann::json::array();
        nlohmann::json skillPaths = nlohmann::json::array();
        for (const UnitSpec& unit : units) {
            WriteUnit(unit);
            unitPaths.push_back(UnitPath(unit.name));
        }
        for (const SkillSpec& skill : skills) {
            WriteSkill(skill);
            skillPaths.push_back(SkillPath(skill.name));
        }
        const nlohmann::json services = {
            {"name", "Roster"},
            {"components",
             {{{"type", "Core.PrefabStorage"},
               {"fields",
                {{"defaultUnit", units.empty() ? nlohmann::json() : unitPaths[0]},
                 {"playerUnitPrefabs", unitPaths},
                 {"skillPrefabs", skillPaths}}}},
              {{"type", "Core.CurrentUnitSkillSelection"},
               {"fields", {{"defaultSkillPrefab", skills.empty() ? nlohmann::json() : skillPaths[0]}}}}}}};
        Engine::SceneObject& object = Engine::Instantiate(Engine::Template{"templates/services/Roster.json", services});
        storage = object.GetComponent<Core::PrefabStorage>();
        roster = object.GetComponent<Core::CurrentUnitSkillSelection>();
        world.Step(1.0f / 60.0f);
    }

    // The catalogue entry at `index`.
    const Core::UnitTemplate& UnitAt(int index) const { return storage->PlayerUnitPrefabs().at(index); }
    const Core::SkillTemplate& SkillAt(int index) const { return storage->SkillPrefabs().at(index); }

    // The catalogue positions of a list of templates, -1 for one outside it.
    std::vector<int> Indices(const std::vector<Core::UnitTemplate>& list) const { return Indices(list, *storage); }
    static std::vector<int> Indices(const std::vector<Core::UnitTemplate>& list, const Core::PrefabStorage& catalogue) {
        std::vector<int> result;
        for (const Core::UnitTemplate& unit : list) result.push_back(catalogue.IndexOfUnit(unit));
        return result;
    }
};

}  // namespace RosterTesting
