#pragma once

#include <vector>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"

namespace Core {

// The level's map: builds the navigation mesh when the level is created and, each time an
// enemy building is destroyed, starts one background update of it without that building, so
// that units can walk through the gap it leaves. Also marks tutorial levels.
class MapManager : public Engine::Component {
    SIEGEDROP_COMPONENT("Core.MapManager")

public:
    bool IsFirstTutorialLevel() const { return isFirstTutorialLevel; }
    bool IsSecondTutorialLevel() const { return isSecondTutorialLevel; }

    // A building has fallen: it stops blocking and the mesh is updated once.
    void OnBuildingDestroyed(Engine::SceneObject& building);

    void VisitFields(Engine::FieldVisitor& v) override {
        v("isFirstTutorialLevel", isFirstTutorialLevel);
        v("isSecondTutorialLevel", isSecondTutorialLevel);
    }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // A building's collider may sit on one of its children.
    bool IsStanding(Engine::SceneObject& object) const;

    bool isFirstTutorialLevel = false;
    bool isSecondTutorialLevel = false;
    Engine::Ref<Engine::NavMeshSurface> navigationSurface;
    std::vector<Engine::Ref<Engine::SceneObject>> fallenBuildings;
    Engine::ListenerId buildingDestroyedListener = 0;
};

}  // namespace Core
