#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Core::Damageables::Buildings {

// Class-wide events of the buildings, one set per running world (so every test starts with
// no listeners). A building raises OnBuildingDestroyed once, when it dies, with its own scene
// object; the object is still there, sinking into the ground, until it is destroyed.
struct BuildingEvents {
    Engine::Event<Engine::SceneObject&> OnBuildingDestroyed;

    static BuildingEvents& Of(Engine::World& world) { return world.Global<BuildingEvents>(); }
};

}  // namespace Core::Damageables::Buildings
