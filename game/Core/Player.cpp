/*
 * Runs the player's side of a level, from the start of play to its reward. The start of play fills
 * the unit list and creates the skill; spawns and deaths then keep the living units and the money
 * earned up to date. A win comes either from OnUpdate, when no enemy is left, or from
 * TrySetFinishLevelState, when the player has nothing left to fight with; the latter can also give
 * a loss. Both endings change the money before they save. The purchase methods at the end follow
 * the same order: check, pay, then save.
 */
#include "game/Core/Player.h"

#include <algorithm>

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/scene/DataError.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "game/Core/CurrentUnitSkillSelection.h"
#include "game/Core/Damageables/Damageable.h"
#include "game/Core/Damageables/Units/Unit.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/MoneySystem.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/UnitSpawner.h"
#include "game/Core/Upgrades/Upgrade.h"
#include "game/SaveLoad/SaveLoadManager.h"
#include "game/Utils/Util.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(Player);

void Player::OnCreated() {
    units.clear();
    // Subscribed with this as the owner, which is how OnDestroyed finds and removes the listener.
    Damageables::Damageable::OnDamageableDeath(GetWorld()).Subscribe(this, [this](Damageables::Damageable& dead) {
        OnDamageableDeath(dead);
    });
    selectedUnitPrefabs.clear();
    Engine::World& world = GetWorld();
    unitSpawner.Reset(world.FindObjectOfType<UnitSpawner>());
    if (UnitSpawner* spawner = unitSpawner.Get()) {
        spawner->OnUnitSpawnedGetUnit.Subscribe(this, [this](Unit& unit) { AddUnit(unit); });
    }
    enemyManager.Reset(world.FindObjectOfType<EnemyManager>());
}

void Player::OnEnabled() {
    GameManager& game = GameManager::Instance();
    game.OnStateChanged.Subscribe(this, [this](GameState state) { OnStateChanged(state); });
    // Kept so that OnDisabled unsubscribes from this same manager, and only if it still exists.
    gameManager.Reset(&game);
}

void Player::OnDisabled() {
    if (GameManager* game = gameManager.Get()) game->OnStateChanged.UnsubscribeOwner(this);
    gameManager.Reset();
}

// Releases what OnCreated subscribed. The state listener is not among them, since it follows
// OnEnabled and OnDisabled; a disabled player therefore still counts spawns and deaths.
void Player::OnDestroyed() {
    Damageables::Damageable::OnDamageableDeath(GetWorld()).UnsubscribeOwner(this);
    if (UnitSpawner* spawner = unitSpawner.Get()) spawner->OnUnitSpawnedGetUnit.UnsubscribeOwner(this);
}

void Player::AddUnit(Unit& unit) {
    units.emplace_back(&unit);
}

// Returns the first living unit in the order they were added, not the nearest. With range 5 and
// units at distances 4 and 1, the one at 4 is returned if it was added first. A unit at exactly
// the range is outside.
Player::Unit* Player::GetUnitInRange(const glm::vec3& position, float range) const {
    for (const Engine::Ref<Unit>& unit : units) {
        Unit* candidate = unit.Get();
        if (!candidate || candidate->Dead()) continue;
        if (glm::distance(candidate->GetTransform().Position(), position) < range) return candidate;
    }
    return nullptr;
}

Skills::Skill* Player::SelectedSkill() const {
    return selectedSkill.Get();
}

void Player::SetSelectedSkill(Skills::Skill* skill) {
    selectedSkill.Reset(skill);
}

// Having a skill is not enough: the skill itself must also report that it is selected.
bool Player::IsSkillSelected() const {
    const Skills::Skill* skill = selectedSkill.Get();
    return skill && skill->Selected();
}

void Player::OnStateChanged(GameState state) {
    if (state == GameState::Playing || state == GameState::FirstTutorialGame) StartPlay();
}

void Player::StartPlay() {
    CurrentUnitSkillSelection& roster = CurrentUnitSkillSelection::Instance();
    for (const UnitTemplate& unit : roster.CurrentlySelectedUnits()) selectedUnitPrefabs.push_back(unit);

    if (const SkillTemplate& skill = roster.CurrentSkillPrefab()) {
        // A template that cannot be built costs the level its skill but does not stop the start:
        // the units below are still prepared.
        try {
            selectedSkill.Reset(Engine::Instantiate(skill, std::nullopt, std::nullopt, &GetTransform()));
            if (!selectedSkill) Engine::Log::Error("The skill template {} has no skill on its root", skill.Path());
        } catch (const Engine::DataError& e) {
            Engine::Log::Error("The level starts without its skill: {}", e.what());
        }
    }

    // Keeps a player who chose no units from starting with an empty list, provided the storage has
    // a default unit.
    if (selectedUnitPrefabs.empty()) {
        const UnitTemplate& fallback = PrefabStorage::Instance().DefaultUnit();
        if (fallback) selectedUnitPrefabs.push_back(fallback);
    }
    // Comes after the fallback, so that the spawner's minimum cost takes the default unit into
    // account.
    if (UnitSpawner* spawner = unitSpawner.Get()) spawner->CalculateMinCostForSpawn(selectedUnitPrefabs);
}

void Player::OnUpdate() {
    EnemyManager* enemies = enemyManager.Get();
    if (!enemies || !GameManager::Instance().IsPlaying()) return;
    // A level without enemy health has nothing to wipe out.
    if (!enemies->HasAnythingToDestroy()) return;
    // Both lists must be empty: one building or one unit left keeps the level going. SetWin then
    // changes the state, and the check for play above stops a second win.
    if (enemies->Buildings().empty() && enemies->Units().empty()) {
        RefreshEnemyCapacity();
        SetWin();
    }
}

void Player::OnDamageableDeath(Damageables::Damageable& dead) {
    if (dead.GetSide() == Damageables::Side::Enemy) {
        // After the end the reward is settled: a building still sinking earns nothing more.
        if (!GameManager::Instance().IsPlaying()) return;
        // moneyOnLevel is the sum that the end of the level pays out, while killMoney keeps the
        // kills apart from the reward that OnWin later puts into moneyOnLevel.
        ++kills;
        killMoney += dead.MoneyForKill();
        moneyOnLevel += dead.MoneyForKill();
        if (UnitSpawner* spawner = unitSpawner.Get()) {
            spawner->SetCurrentSpawnEnergy(spawner->CurrentSpawnEnergy() + static_cast<float>(dead.EnergyForKill()));
        }
        return;
    }
    // Units destroyed without a death (none in play) are dropped on the way.
    std::erase_if(units, [&dead](const Engine::Ref<Unit>& unit) { return !unit || unit.Get() == &dead; });
    // Called after the dead unit has left the list; otherwise the last unit's own death would
    // still find a unit there.
    TrySetFinishLevelState();
}

void Player::TrySetFinishLevelState() {
    // A level ends once: deaths after the end (a unit still burning) decide nothing.
    if (!GameManager::Instance().IsPlaying()) return;
    if (!enemyManager) return;
    // While a unit lives or the spawner can still make one, the level goes on. A missing spawner
    // counts as unable to spawn.
    if (!units.empty()) return;
    if (const UnitSpawner* spawner = unitSpawner.Get(); spawner && spawner->CanSpawnAnything()) return;
    RefreshEnemyCapacity();
    // One star is enough to win here, even with enemies still standing.
    if (enemyManager->Stars() >= 1) {
        SetWin();
    } else {
        SetLose();
    }
}

// The order matters. The stars are recorded before the state changes, because the win advances the
// level and they belong to the one just played. OnWin pays after that change, and the save comes
// last so that it holds the stars, the new level and the money.
void Player::SetWin() {
    GameManager& game = GameManager::Instance();
    game.RecordWonLevelStars(enemyManager ? enemyManager->Stars() : GameManager::MaxStars);
    game.SetState(GameState::Win);
    GetWorld().Global<Engine::Haptics>().Play(Engine::Haptics::Kind::Success);
    OnWin();
    SaveLoad::SaveLoadManager::Instance().SaveProgress();
}

void Player::SetLose() {
    MoneySystem& money = MoneySystem::Instance();
    // A lost level pays its kill money in full, without base reward or bonus: 100 held and 40
    // earned give 140.
    money.SetMoney(money.Money() + moneyOnLevel);
    Engine::Log::Info("Money on the lost level: {}", moneyOnLevel);
    GameManager::Instance().SetState(GameState::Lose);
    GetWorld().Global<Engine::Haptics>().Play(Engine::Haptics::Kind::Failure);
    SaveLoad::SaveLoadManager::Instance().SaveProgress();
}

// Turns moneyOnLevel from the money of the kills into the whole payout, so a second call would
// build on an amount already paid. With the default settings and a current level of 2 after the
// win, the base is 250 + 2 x 50 = 350.
void Player::OnWin() {
    MoneySystem& money = MoneySystem::Instance();
    const GameManager& game = GameManager::Instance();
    // The win has already advanced the level: this is the base reward of the next one.
    const int base = money.GetMoneyPerLevelWin(game.CurrentLevel());
    // The base is widened to 64 bits first, so neither the addition nor the tripling can overflow
    // an int.
    const std::int64_t sum = 3 * (std::int64_t{base} + moneyOnLevel);
    int stars = enemyManager ? enemyManager->Stars() : 0;
    // Counted without a star, the enemy was still wiped out: paid as the full destruction.
    if (stars < 1) stars = 3;
    moneyOnLevel = MoneySystem::Saturated(Utils::Util::RoundToInt(static_cast<float>(sum) / static_cast<float>(stars)));
    rewardBase = base;
    rewardBonus = game.ShowedSecondLevelTutorial() ? 0 : BONUS_BEFORE_SECOND_TUTORIAL;
    // Added after the division by the stars, so the bonus is paid as it stands.
    moneyOnLevel += rewardBonus;
    money.SetMoney(MoneySystem::Saturated(std::int64_t{money.Money()} + moneyOnLevel));
}

void Player::RefreshEnemyCapacity() {
    // The level's objects update in the order they were made, and this side is made before
    // the enemy's: the damage dealt since the enemy's last sum is counted now, so that the
    // end of the level, its screens and its reward see this frame's stars.
    if (EnemyManager* enemies = enemyManager.Get()) enemies->RefreshCapacity();
}

// Returns true only when the level was raised and paid for; on false neither the level nor the
// money has been changed here.
bool Player::TryLevelUpUpgrade(Upgrades::Upgrade& upgrade) {
    MoneySystem& money = MoneySystem::Instance();
    // Read before the upgrade rises, so that the player pays the price that was checked and not
    // that of the following level.
    const int cost = upgrade.CurrentCost();
    // The money is checked first: when it is short, the upgrade is never asked to rise.
    if (!money.HasEnoughMoney(cost) || !upgrade.TryIncreaseCurrentLevel()) return false;
    money.SetMoney(money.Money() - cost);
    SaveLoad::SaveLoadManager::Instance().SaveProgress();
    return true;
}

// All the checks come before the first change, so a refused purchase leaves money and roster as
// they were.
bool Player::TryPurchaseUnit(const UnitTemplate& unit) {
    const PrefabStorage& storage = PrefabStorage::Instance();
    CurrentUnitSkillSelection& roster = CurrentUnitSkillSelection::Instance();
    const Unit* data = storage.UnitOf(unit);
    if (!data) return false;
    // An owned type bought again, or one outside the catalogue, could not be saved as owned.
    if (roster.IsUnitBought(unit) || storage.IndexOfUnit(unit) < 0) {
        Engine::Log::Warning("The unit {} is owned already or not for sale", unit.Path());
        return false;
    }
    MoneySystem& money = MoneySystem::Instance();
    if (!money.HasEnoughMoney(data->PurchasePrice())) return false;
    // Listeners of the money run before the unit is in the roster, while those of OnUnitAcquired
    // already find it there. The save follows both, so payment and ownership are written together.
    money.SetMoney(money.Money() - data->PurchasePrice());
    roster.BoughtUnits().push_back(unit);
    OnUnitAcquired.Raise(unit);
    SaveLoad::SaveLoadManager::Instance().SaveProgress();
    return true;
}

bool Player::TryPurchaseCheapestUnit() {
    CurrentUnitSkillSelection& roster = CurrentUnitSkillSelection::Instance();
    if (!roster.HasUnboughtUnits()) return false;
    // A copy, so it does not depend on the roster's own lists while the purchase changes them.
    const UnitTemplate cheapest = roster.GetCheapestUnboughtUnit();
    // The choice looks at price alone; TryPurchaseUnit still decides whether the player can afford
    // it, so false may simply mean too little money.
    return cheapest && TryPurchaseUnit(cheapest);
}

}  // namespace Core
