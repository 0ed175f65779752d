/*
 * Keeps a list of fallen buildings and lets the navigation surface ask, through IsStanding, which
 * objects still count. BuildingEvents reports each destroyed building; OnBuildingDestroyed adds it
 * to the list and then asks the surface for an update. A level without a surface still runs and
 * still records its fallen buildings.
 */
#include "game/Core/MapManager.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Buildings/BuildingEvents.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(MapManager);

using Damageables::Buildings::BuildingEvents;

void MapManager::OnCreated() {
    navigationSurface.Reset(GetWorld().FindObjectOfType<Engine::NavMeshSurface>());
    if (navigationSurface) {
        // Set before the first build, so that the build and later updates can use the same test.
        navigationSurface->SetStandingPredicate([this](Engine::SceneObject& object) { return IsStanding(object); });
        navigationSurface->BuildNavMesh();
    } else {
        Engine::Log::Error("MapManager: the level has no navigation surface; units cannot walk");
    }
    buildingDestroyedListener =
        BuildingEvents::Of(GetWorld()).OnBuildingDestroyed.Subscribe([this](Engine::SceneObject& building) {
            OnBuildingDestroyed(building);
        });
}

void MapManager::OnDestroyed() {
    BuildingEvents::Of(GetWorld()).OnBuildingDestroyed.Unsubscribe(buildingDestroyedListener);
    // The predicate captures this, so it must not stay with a surface that outlives the manager.
    if (navigationSurface) navigationSurface->SetStandingPredicate(nullptr);
}

void MapManager::OnBuildingDestroyed(Engine::SceneObject& building) {
    // References to objects that no longer exist are dropped here, which keeps the list from
    // growing with dead entries.
    std::erase_if(fallenBuildings, [](const Engine::Ref<Engine::SceneObject>& b) { return !b.Exists(); });
    const bool knownAlready = std::any_of(fallenBuildings.begin(), fallenBuildings.end(),
                                          [&building](const auto& b) { return b.Get() == &building; });
    if (knownAlready) return;  // a death announced twice changes nothing
    // Recorded before the update below, because IsStanding finds the building only through this
    // list.
    fallenBuildings.emplace_back(&building);
    if (navigationSurface) navigationSurface->UpdateNavMesh();
}

bool MapManager::IsStanding(Engine::SceneObject& object) const {
    // Starts at the object itself and climbs to the root: a collider two levels below a fallen
    // building is reported as fallen too.
    for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const Engine::SceneObject* candidate = &t->Object();
        const bool fallen = std::any_of(fallenBuildings.begin(), fallenBuildings.end(),
                                        [candidate](const auto& b) { return b.Get() == candidate; });
        if (fallen) return false;
    }
    return true;
}

}  // namespace Core
