#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Core {
class UnitSpawner;
}

namespace App {

// Counts the units the spawner drops in the current level, for the result line.
class BattleStats : public Engine::Component {
public:
    static BattleStats& Install(Engine::World& world);
    static BattleStats* Find(Engine::World& world);
    int UnitsSpawned() const { return unitsSpawned_; }

protected:
    void OnUpdate() override;

private:
    Engine::Ref<Core::UnitSpawner> spawner_;
    int unitsSpawned_ = 0;
};

}  // namespace App
