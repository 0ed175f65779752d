#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/navigation/NavMeshSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"

namespace Engine {

class BoxCollider;
class NavigationSurface;

// The level's navigation mesh as a scene component: it fills the world's navigation surface
// from the scene and builds it.
//
// Ground: the active object tagged "MainPlane". With a BoxCollider the walkable ground is the
// top face of that box; without one it is a 1 x 1 m square in the object's local x-z plane
// through its position, so the object's scale gives the field's size (scale (60, 1, 60) is a
// 60 x 60 m field). Either is placed by the object's full transform.
// Obstacles: every solid (non-trigger) BoxCollider, enabled on an active object that is not
// being destroyed, whose object's layer is in obstacleLayers (default: none; the level file
// names the layers that block) and for which isStanding says yes (default: every one). The game makes isStanding answer
// no for a building that has fallen but still sinks into the ground, so that it no longer blocks.
class NavMeshSurface : public Component {
    SIEGEDROP_COMPONENT("Engine.NavMeshSurface")

public:
    static constexpr std::string_view GROUND_TAG = "MainPlane";
    using StandingPredicate = std::function<bool(SceneObject&)>;

    // Builds the whole mesh now; false (with the reason in the log) without ground or when
    // the build fails.
    bool BuildNavMesh();
    // Rebuilds in the background, from the buildings standing now, the parts of the mesh
    // their changes touch; the old mesh is used until the frame that swaps the update in.
    // Before the first build it builds at once instead.
    void UpdateNavMesh();

    void SetStandingPredicate(StandingPredicate predicate) { isStanding = std::move(predicate); }
    LayerMask ObstacleLayers() const { return obstacleLayers; }
    void SetObstacleLayers(LayerMask layers) { obstacleLayers = layers; }

    NavigationSurface& Surface() const;
    // What the last build or update was made from.
    const NavMeshSource& LastSource() const;

    void VisitFields(FieldVisitor& v) override { v("obstacleLayers", obstacleLayers, Unbounded); }

private:
    // False when the scene has no ground.
    bool CollectSource(NavMeshSource& source);
    bool AddGround(NavMeshSource& source) const;
    void AddObstacles(NavMeshSource& source);
    bool Blocks(const BoxCollider& collider) const;
    int ObstacleIdOf(const BoxCollider& collider);

    LayerMask obstacleLayers;
    StandingPredicate isStanding;
    std::unordered_map<std::uintptr_t, int> obstacleIds_;  // by collider address
    int nextObstacleId_ = 1;
};

}  // namespace Engine
