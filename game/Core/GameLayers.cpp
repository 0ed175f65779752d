#include "game/Core/GameLayers.h"

#include "engine/scene/Layers.h"

namespace Core {

void GameLayers::Name() {
    Engine::Layers::Name(Ground, "Ground");
    Engine::Layers::Name(PlayerUnit, "PlayerUnit");
    Engine::Layers::Name(EnemyUnit, "EnemyUnit");
    Engine::Layers::Name(Building, "Building");
    Engine::Layers::Name(Projectile, "Projectile");
    Engine::Layers::Name(Trap, "Trap");
    Engine::Layers::Name(Skill, "Skill");
    Engine::Layers::Name(Debris, "Debris");
}

namespace {
// Every program made with the game reads its data with these names.
[[maybe_unused]] const bool namedAtStart = (GameLayers::Name(), true);
}  // namespace

}  // namespace Core
