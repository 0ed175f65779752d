/*
 * Turns the scene into a NavMeshSource and has the world's navigation surface build from it. Both
 * entry points go through CollectSource, which takes the tagged ground first and then the box
 * colliders that pass Blocks. BuildNavMesh builds at once, while UpdateNavMesh leaves the work to
 * the surface's asynchronous update once a mesh exists. Obstacle ids live in this component
 * between collections, so the same collider is recognised again.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <array>

#include "engine/navigation/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(NavMeshSurface);

NavigationSurface& NavMeshSurface::Surface() const {
    return NavigationService::Of(GetWorld()).Surface();
}

const NavMeshSource& NavMeshSurface::LastSource() const {
    return Surface().Source();
}

bool NavMeshSurface::BuildNavMesh() {
    NavigationSurface& surface = Surface();
    if (!CollectSource(surface.Source())) return false;
    if (!surface.BuildNow()) {
        Log::Error("Navigation mesh of \"{}\" could not be built: {}", Name(), surface.LastError());
        return false;
    }
    return true;
}

void NavMeshSurface::UpdateNavMesh() {
    NavigationSurface& surface = Surface();
    if (!surface.IsBuilt()) {
        BuildNavMesh();
        return;
    }
    if (!CollectSource(surface.Source())) return;
    surface.UpdateAsync();
}

// Fills a local source and moves it over only on success, so a scene without ground leaves the
// surface's previous source untouched.
bool NavMeshSurface::CollectSource(NavMeshSource& source) {
    NavMeshSource collected;
    if (!AddGround(collected)) {
        Log::Error("Navigation mesh of \"{}\": the scene has no ground tagged \"{}\"", Name(), GROUND_TAG);
        return false;
    }
    AddObstacles(collected);
    source = std::move(collected);
    return true;
}

bool NavMeshSurface::AddGround(NavMeshSource& source) const {
    SceneObject* ground = GetWorld().FindWithTag(GROUND_TAG);
    if (!ground) return false;
    const Transform& transform = ground->GetTransform();
    glm::vec3 center{0.0f};
    glm::vec2 half{0.5f};
    float top = 0.0f;
    // The top face lies half the box's height above its centre: a box 1 m high centred at the
    // origin gives a local height of 0.5.
    if (const BoxCollider* box = ground->GetComponent<BoxCollider>()) {
        center = box->Center();
        half = glm::vec2{box->size.x, box->size.z} * 0.5f;
        top = box->size.y * 0.5f;
    }
    std::vector<glm::vec3> corners;
    // The corners go round the rim in order, so the two triangles below share the diagonal from
    // corner 0 to corner 2.
    for (const glm::vec2 sign : std::array<glm::vec2, 4>{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}) {
        corners.push_back(transform.TransformPoint(center + glm::vec3{sign.x * half.x, top, sign.y * half.y}));
    }
    // Under an upright, unmirrored transform this winding faces down; AddGroundTriangles swaps it
    // to face up.
    return source.AddGroundTriangles(corners, {0, 1, 2, 0, 2, 3});
}

void NavMeshSurface::AddObstacles(NavMeshSource& source) {
    for (BoxCollider* collider : GetWorld().FindObjectsOfType<BoxCollider>()) {
        if (!Blocks(*collider)) continue;
        const Transform& transform = collider->GetTransform();
        NavObstacle obstacle;
        obstacle.id = ObstacleIdOf(*collider);
        obstacle.center = transform.TransformPoint(collider->Center());
        // A mirrored object has a negative scale, and AddObstacle would refuse the negative
        // extent. A size of 2 at scale -3 gives a half extent of 3.
        obstacle.halfExtents = glm::abs(collider->size * transform.LossyScale()) * 0.5f;
        obstacle.rotation = transform.Rotation();
        source.AddObstacle(obstacle);  // a flat box (zero extent) blocks nothing and is refused
    }
}

// The cheap state and layer tests come first, so isStanding is asked only about objects that would
// otherwise block. An empty predicate lets them all block.
bool NavMeshSurface::Blocks(const BoxCollider& collider) const {
    SceneObject& object = collider.Object();
    if (!collider.IsActiveAndEnabled() || collider.IsTrigger() || object.IsPendingDestroy()) return false;
    if (!obstacleLayers.Contains(object.Layer())) return false;
    return !isStanding || isStanding(object);
}

int NavMeshSurface::ObstacleIdOf(const BoxCollider& collider) {
    // The same collider keeps its id from build to build, so an update rebuilds only the
    // tiles of the buildings that changed.
    const auto key = reinterpret_cast<std::uintptr_t>(&collider);
    // try_emplace inserts only for an unknown address, and the counter moves on only then, so no
    // number is given out twice.
    auto [it, added] = obstacleIds_.try_emplace(key, nextObstacleId_);
    if (added) ++nextObstacleId_;
    return it->second;
}

}  // namespace Engine
