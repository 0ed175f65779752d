#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/Core/GameState.h"
#include "game/Core/PrefabStorage.h"

namespace Core::Damageables {
class Damageable;
}
namespace Core::Skills {
class Skill;
}
namespace Core::Upgrades {
class Upgrade;
}

namespace Core {

class EnemyManager;
class GameManager;
class UnitSpawner;

// The player's side of the battle, found in the level scene by type.
//
// It keeps the player's living units in spawn order, takes the battle deck and a copy of the
// equipped skill when play starts, collects the money of enemy kills and gives their spawn
// energy back, and ends the level: won when the enemy has nothing left, or, once no unit is
// left and nothing can be spawned, won with at least one star and lost without. The shop's
// purchases of units and upgrade levels also go through here.
class Player : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.Player")

public:
    using Unit = Damageables::Units::Unit;

    // A unit type was bought; the argument is its template.
    Engine::Event<const UnitTemplate&> OnUnitAcquired;

    // The player's living units, in spawn order.
    const std::vector<Engine::Ref<Unit>>& Units() const { return units; }
    void AddUnit(Unit& unit);
    // The first living unit, in list order, nearer than `range` to `position` (a distance
    // equal to the range does not count); none when there is none.
    Unit* GetUnitInRange(const glm::vec3& position, float range) const;

    // This level's battle deck, filled when play starts.
    std::vector<UnitTemplate>& SelectedUnitPrefabs() { return selectedUnitPrefabs; }
    const std::vector<UnitTemplate>& SelectedUnitPrefabs() const { return selectedUnitPrefabs; }
    // This level's copy of the equipped skill, made when play starts; none before.
    Skills::Skill* SelectedSkill() const;
    void SetSelectedSkill(Skills::Skill* skill);
    bool IsSkillSelected() const;
    // Kill money of this level; after a win, the reward paid.
    int MoneyOnLevel() const { return moneyOnLevel; }
    // The money earned from kills on this level, before any reward, and how many enemy
    // buildings and units were destroyed; both stop counting when the level ends.
    int KillMoney() const { return killMoney; }
    // Parts of a win's reward (MoneyOnLevel): the level's base and the early-levels bonus;
    // the rest beyond the kill money is the stars' share.
    int RewardBase() const { return rewardBase; }
    int RewardBonus() const { return rewardBonus; }
    int Kills() const { return kills; }

    // One more upgrade level for its current cost; false (nothing changes) when the money is
    // short or the upgrade is at its maximum.
    bool TryLevelUpUpgrade(Upgrades::Upgrade& upgrade);
    // Buys a catalogue unit type for its purchase price; false (nothing changes) when the
    // money is short, the type is already owned or it is not in the catalogue.
    bool TryPurchaseUnit(const UnitTemplate& unit);
    // Buys the cheapest unit type not owned yet; false when every type is owned.
    bool TryPurchaseCheapestUnit();

    // The reward of the level just won, paid into the money: three times the base reward of
    // the next level plus the kill money, divided by the stars, and 120 more until the second
    // tutorial has been shown.
    void OnWin();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    static constexpr int BONUS_BEFORE_SECOND_TUTORIAL = 120;

    void OnDamageableDeath(Damageables::Damageable& dead);
    void OnStateChanged(GameState state);
    void StartPlay();
    void TrySetFinishLevelState();
    void SetWin();
    void SetLose();
    void RefreshEnemyCapacity();

    std::vector<UnitTemplate> selectedUnitPrefabs;
    Engine::Ref<Skills::Skill> selectedSkill;
    std::vector<Engine::Ref<Unit>> units;
    Engine::Ref<UnitSpawner> unitSpawner;
    Engine::Ref<EnemyManager> enemyManager;
    Engine::Ref<GameManager> gameManager;  // while subscribed to its state changes
    int moneyOnLevel = 0;
    int killMoney = 0;
    int kills = 0;
    int rewardBase = 0;
    int rewardBonus = 0;
};

}  // namespace Core
