#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Core {
class UnitSpawner;
namespace Skills {
class Skill;
}
}  // namespace Core

namespace App {

// Counts the units the spawner drops and the skill shots of the current level, for the
// result line.
class BattleStats : public Engine::Component {
public:
    static BattleStats& Install(Engine::World& world);
    static BattleStats* Find(Engine::World& world);
    int UnitsSpawned() const { return unitsSpawned_; }
    int SkillsUsed() const { return skillsUsed_; }

protected:
    void OnUpdate() override;

private:
    Engine::Ref<Core::UnitSpawner> spawner_;
    Engine::Ref<Core::Skills::Skill> skill_;
    int unitsSpawned_ = 0;
    int skillsUsed_ = 0;
};

}  // namespace App
