/*
 * Gathers the state of a run into one flat JSON record, read from the game's singletons and from
 * objects looked up in the world at the moment of the call. No values are kept between calls, so a
 * later call gives the later numbers. The ordered JSON type keeps keys in the order they are
 * assigned, so moving a statement moves its field in the output.
 */
#include "app/ResultLine.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/BattleStats.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Player.h"
#include "game/Core/Upgrades/UpgradeManager.h"

namespace App {

namespace {
// The scale sets the decimals kept: 0.123456 with 10000 becomes 1234.56, then 1235, then 0.1235.
double Rounded(double value, double scale) {
    return std::round(value * scale) / scale;
}

// The current levels of every unit and skill upgrade, added up.
int UpgradeLevels() {
    int sum = 0;
    const auto& upgrades = Core::Upgrades::UpgradeManager::Instance();
    for (const auto& entry : upgrades.UnitUpgrades()) sum += entry.UnitUpgrade ? entry.UnitUpgrade->CurrentLevel() : 0;
    for (const auto& entry : upgrades.SkillUpgrades())
        sum += entry.SkillUpgrade ? entry.SkillUpgrade->CurrentLevel() : 0;
    return sum;
}
}  // namespace

nlohmann::ordered_json ResultRecord(Engine::World& world) {
    nlohmann::ordered_json line;
    auto& game = Core::GameManager::Instance();
    line["level"] = game.CurrentLevel();
    line["scene"] = world.Scenes().ActiveSceneName();
    // The state's number is the index into the names, so they must stand in the enum's order.
    line["state"] = std::string(Engine::EnumNames<Core::GameState>::names[static_cast<int>(game.State())]);
    // Without an enemy manager, player or battle stats the fields are still written, as zeros, so
    // that each record has the same keys.
    auto* enemy = world.FindObjectOfType<Core::EnemyManager>();
    line["stars"] = enemy ? enemy->Stars() : 0;
    line["destruction"] = enemy ? Rounded(enemy->DestructionRatio(), 10000.0) : 0.0;
    line["money"] = Core::MoneySystem::Instance().Money();
    auto* player = world.FindObjectOfType<Core::Player>();
    line["moneyOnLevel"] = player ? player->MoneyOnLevel() : 0;
    line["killMoney"] = player ? player->KillMoney() : 0;
    line["kills"] = player ? player->Kills() : 0;
    line["frames"] = world.GetTime().frameCount;
    line["time"] = Rounded(world.GetTime().time, 1000.0);
    auto* stats = BattleStats::Find(world);
    line["unitsSpawned"] = stats ? stats->UnitsSpawned() : 0;
    line["skillsUsed"] = stats ? stats->SkillsUsed() : 0;
    line["unitsAlive"] = player ? static_cast<int>(player->Units().size()) : 0;
    int enemyLeft = 0;
    if (enemy) {
        // Empty handles and dead ones add nothing: three buildings with one dead, plus two living
        // units, give 4.
        for (auto& b : enemy->Buildings()) enemyLeft += b && !b->Dead() ? 1 : 0;
        for (auto& u : enemy->Units()) enemyLeft += u && !u->Dead() ? 1 : 0;
    }
    line["enemyLeft"] = enemyLeft;
    line["unitsOwned"] = static_cast<int>(Core::CurrentUnitSkillSelection::Instance().BoughtUnits().size());
    line["upgradeLevels"] = UpgradeLevels();
    return line;
}

}  // namespace App
