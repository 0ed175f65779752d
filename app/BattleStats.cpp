#include "app/BattleStats.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/Player.h"
#include "game/Core/Skills/Skill.h"
#include "game/Core/UnitSpawner.h"

namespace App {

BattleStats& BattleStats::Install(Engine::World& world) {
    Engine::SceneObject& object = world.CreateObject("BattleStats");
    object.MarkSurvivesLoads();
    return object.AddComponent<BattleStats>();
}

BattleStats* BattleStats::Find(Engine::World& world) {
    return world.FindObjectOfType<BattleStats>();
}

void BattleStats::OnUpdate() {
    auto* spawner = GetWorld().FindObjectOfType<Core::UnitSpawner>();
    if (spawner != spawner_.Get()) {
        // A new level: count from zero.
        spawner_.Reset(spawner);
        unitsSpawned_ = 0;
        skillsUsed_ = 0;
        // Subscribes only when the spawner changes; doing so on each update would count a unit
        // many times.
        if (spawner) spawner->OnUnitSpawned.Subscribe(this, [this] { ++unitsSpawned_; });
    }
    auto* player = GetWorld().FindObjectOfType<Core::Player>();
    Core::Skills::Skill* skill = player ? player->SelectedSkill() : nullptr;
    // A moment without a skill keeps the old reference, so the same skill coming back isn't
    // subscribed twice.
    if (skill && skill != skill_.Get()) {
        skill_.Reset(skill);
        skill->OnActivated.Subscribe(this, [this] { ++skillsUsed_; });
    }
}

}  // namespace App
