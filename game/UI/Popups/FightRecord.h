#pragma once

#include <map>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/UI/Popups/DefeatTip.h"

namespace Core {
class UnitSpawner;
}
namespace Core::Skills {
class Skill;
}
namespace Core::Damageables {
class Damageable;
}

namespace UI::Popups {

// What happened in the level's fight, for the defeat screen's tip: the units dropped, which
// kind of turret was shooting at each player unit that fell, and whether the skill was ready
// and whether it was used. Lives beside the level's screens.
class FightRecord : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Popups.FightRecord")

public:
    int UnitsDropped() const { return unitsDropped; }
    bool SkillWasReady() const { return skillReady; }
    bool SkillWasUsed() const { return skillUsed; }
    // Player units that fell under fire, by the kind (template name) of the turret aiming at them.
    const std::map<std::string, int>& LossesByTurret() const { return lossesByTurret; }
    // The turret kind with the most of them (the first in name order on a tie); empty if none.
    std::string DeadliestTurret() const;
    FightSummary Summary() const { return {unitsDropped, skillReady, skillUsed, DeadliestTurret()}; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void OnDeath(Core::Damageables::Damageable& dead);

    Engine::Ref<Core::UnitSpawner> spawner;
    Engine::Ref<Core::Skills::Skill> skill;
    int unitsDropped = 0;
    bool skillReady = false;
    bool skillUsed = false;
    std::map<std::string, int> lossesByTurret;
};

}  // namespace UI::Popups
