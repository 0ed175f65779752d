/*
 * Gathers the facts of a fight by listening to events while it runs. OnStart hooks the deaths,
 * OnUpdate finds the spawner and the selected skill and hooks them once they exist, and the
 * handlers update the counters that the summary later reads.
 */
#include "game/UI/Popups/FightRecord.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Buildings/ProjectileTurret.h"
#include "game/Core/Damageables/Damageable.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/UnitSpawner.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(FightRecord);

using Core::Damageables::Damageable;

void FightRecord::OnStart() {
    Damageable::OnDamageableDeath(GetWorld()).Subscribe(this, [this](Damageable& dead) { OnDeath(dead); });
}

void FightRecord::OnDestroyed() {
    Damageable::OnDamageableDeath(GetWorld()).UnsubscribeOwner(this);
}

void FightRecord::OnUpdate() {
    // The spawner is the level's; the skill is copied when play starts.
    if (!spawner) {
        // Searched for each frame until found; keeping the reference then prevents a second
        // subscription, which would count each unit twice.
        if (auto* found = GetWorld().FindObjectOfType<Core::UnitSpawner>()) {
            spawner.Reset(found);
            found->OnUnitSpawned.Subscribe(this, [this] { ++unitsDropped; });
        }
    }
    auto* player = GetWorld().FindObjectOfType<Core::Player>();
    Core::Skills::Skill* selected = player ? player->SelectedSkill() : nullptr;
    // Subscribes only when the selection differs from the skill already heard, not on every frame.
    if (selected && selected != skill.Get()) {
        skill.Reset(selected);
        selected->OnSkillReady.Subscribe(this, [this] { skillReady = true; });
        selected->OnActivated.Subscribe(this, [this] { skillUsed = true; });
    }
}

void FightRecord::OnDeath(Damageable& dead) {
    if (dead.GetSide() != Core::Damageables::Side::Player) return;
    auto* enemy = GetWorld().FindObjectOfType<Core::EnemyManager>();
    if (!enemy) return;
    for (const auto& building : enemy->Buildings()) {
        const auto* turret = dynamic_cast<const Core::Damageables::Buildings::ProjectileTurret*>(building.Get());
        // Blames the first turret in the list still aiming at the fallen unit. Returning there
        // counts a death once, even if three turrets aimed at it.
        if (turret && turret->Target() == &dead) {
            ++lossesByTurret[turret->Object().Name()];
            return;
        }
    }
}

std::string FightRecord::DeadliestTurret() const {
    std::string deadliest;
    int most = 0;
    for (const auto& [kind, losses] : lossesByTurret) {
        // With GunTurret 3 and Mortar 3, the strict comparison keeps GunTurret, which the map
        // visits first.
        if (losses > most) {
            most = losses;
            deadliest = kind;
        }
    }
    return deadliest;
}

}  // namespace UI::Popups
