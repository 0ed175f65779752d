/*
 * Runs a chain of checks over one loaded level and collects a line for each problem. The enemy
 * manager and the navigation surface are found first and handed to the later checks. Without a
 * navigation mesh the run ends early, keeping what has been reported so far. The drop area check
 * comes last because it rebuilds the mesh with buildings disregarded, while the placement checks
 * need the mesh as the level has it.
 */
#include "tools/check_levels/LevelInspector.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "game/Core/Damageables/Buildings/Building.h"
#include "game/Core/EnemyManager.h"
#include "game/Core/GameLayers.h"
#include "game/Core/MapManager.h"
#include "game/Core/Traps/Trap.h"
#include "game/Core/UnitSpawner.h"
#include "tools/check_levels/DropArea.h"
#include "tools/check_levels/Footprint.h"

namespace Tools {

using Core::Damageables::Damageable;
using Core::Damageables::Side;
using Core::Damageables::Buildings::Building;

namespace {

constexpr float GroundTolerance = 0.01f;
// How far from a trap or a unit the mesh may be for units to walk over it.
constexpr float OnMeshDistance = 0.75f;
// Every unit kind can hit a building from this near (the flamethrower's reach is 2.2).
constexpr float AttackReach = 2.0f;
constexpr float ReachSearchDistance = 30.0f;
constexpr float DropSpacing = 1.0f;
constexpr std::size_t PathTries = 40;

// The {:g} format drops trailing zeros, so 3.0 and -4.50 print as 3 and -4.5.
std::string Label(const Engine::SceneObject& object) {
    const glm::vec3 p = object.GetTransform().Position();
    return fmt::format("{} at ({:g}, {:g}, {:g})", object.Name(), p.x, p.y, p.z);
}

// The building an object belongs to (a building's colliders may sit on its children).
Engine::SceneObject* OwningBuilding(Engine::SceneObject& object) {
    // Starts at the object itself and climbs to the root, so the nearest Building wins; null means
    // that no building owns the object.
    for (Engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (t->Object().GetComponent<Building>()) return &t->Object();
    }
    return nullptr;
}

// Reads the mask by letting the spawner write its fields to JSON and picking out "planeMask". With
// no spawner, or a value that is not an unsigned number, the layer named Ground is used.
Engine::LayerMask GroundLayersOf(Core::UnitSpawner* spawner) {
    Engine::JsonFieldWriter fields;
    if (spawner) spawner->VisitFields(fields);
    const auto& mask = fields.result["planeMask"];
    return mask.is_number_unsigned() ? Engine::LayerMask(mask.get<std::uint32_t>())
                                     : Engine::Layers::GetMask({"Ground"});
}

}  // namespace

void LevelInspector::Report(std::string object, std::string message) {
    problems_.push_back({"", std::move(object), std::move(message)});
}

std::vector<LevelProblem> LevelInspector::Inspect() {
    problems_.clear();
    Core::EnemyManager* enemy = CheckEnemySide();
    Engine::NavMeshSurface* navigation = CheckNavigation();
    if (!navigation) return problems_;
    CheckAfterReads(*navigation);
    CheckOverlaps(*navigation);
    // Neither the standing predicate nor the rebuilt mesh is put back afterwards, so the world may
    // no longer have the level's own navigation.
    CheckDropArea(enemy, *navigation);
    return problems_;
}

Core::EnemyManager* LevelInspector::CheckEnemySide() {
    const auto managers = world_.FindObjectsOfType<Core::EnemyManager>();
    if (managers.empty()) {
        Report("", "has no EnemyManager: nothing counts the enemy's health or keeps drops away from the base");
        return nullptr;
    }
    if (managers.size() > 1) Report("", fmt::format("has {} EnemyManagers; a level has exactly one", managers.size()));
    Core::EnemyManager* enemy = managers.front();
    const std::string name = enemy->Object().Name();
    if (!enemy->GetBase()) Report(name, "finds no Base in the level");
    // The negated comparison also catches NaN, which a plain <= 0 would let through.
    if (!(enemy->MaxTotalCapacity() > 0.0f)) {
        Report(name, "finds no enemy health to destroy: the level has no enemy building or unit with health");
    }
    return enemy;
}

Engine::NavMeshSurface* LevelInspector::CheckNavigation() {
    Engine::NavMeshSurface* navigation = world_.FindObjectOfType<Engine::NavMeshSurface>();
    if (!navigation) {
        Report("", "has no navigation surface (Engine.NavMeshSurface): units cannot walk");
        return nullptr;
    }
    // Reported without returning: the mesh can still be built below, which gives the remaining
    // checks something to work on.
    if (!world_.FindObjectOfType<Core::MapManager>()) {
        Report(navigation->Object().Name(), "has no MapManager beside it: the navigation mesh is never built");
    }
    if (!navigation->ObstacleLayers().Contains(Core::GameLayers::Building)) {
        Report(navigation->Object().Name(),
               "does not list \"Building\" in obstacleLayers: units walk through the buildings");
    }
    // A mesh already built while the scene loaded is kept; otherwise it is built here. If that
    // fails, null makes Inspect skip the remaining checks.
    if (!navigation->Surface().IsBuilt() && !navigation->BuildNavMesh()) {
        Report(navigation->Object().Name(), fmt::format("builds no navigation mesh (is there ground tagged \"{}\"?)",
                                                        Engine::NavMeshSurface::GROUND_TAG));
        return nullptr;
    }
    return navigation;
}

void LevelInspector::CheckAfterReads(Engine::NavMeshSurface& navigation) {
    for (Building* building : world_.FindObjectsOfType<Building>())
        CheckAfterRead(building->Object(), false, navigation);
    for (Core::Traps::Trap* trap : world_.FindObjectsOfType<Core::Traps::Trap>()) {
        CheckAfterRead(trap->Object(), true, navigation);
    }
    for (Damageable* damageable : world_.FindObjectsOfType<Damageable>()) {
        // Buildings are Damageables as well, and the first loop has checked them with walkedOver
        // false; letting them through here would demand that they stand on the mesh.
        const bool isEnemyUnit = damageable->GetSide() == Side::Enemy && !dynamic_cast<Building*>(damageable);
        if (isEnemyUnit) CheckAfterRead(damageable->Object(), true, navigation);
    }
}

// walkedOver: traps and units must stand on the mesh itself; buildings stand beside it.
void LevelInspector::CheckAfterRead(const Engine::SceneObject& object, bool walkedOver,
                                    Engine::NavMeshSurface& navigation) {
    const glm::vec3 p = object.GetTransform().Position();
    const Engine::NavMeshSource& source = navigation.LastSource();
    const glm::vec3 low = source.GroundMin(), high = source.GroundMax();
    // The tests form a chain, so an object gets at most one line: height first, then the ground's
    // rectangle, then the mesh. At y = 0.02 it is reported as off the ground, wherever it stands
    // in x and z.
    if (std::abs(p.y) > GroundTolerance) {
        Report(Label(object), "stands off the ground");
    } else if (p.x < low.x || p.x > high.x || p.z < low.z || p.z > high.z) {
        Report(Label(object), "stands outside the ground");
    } else if (walkedOver && !navigation.Surface().NearestPoint(p, OnMeshDistance)) {
        Report(Label(object), "stands outside the navigation surface (inside a building or an obstacle)");
    }
}

// A building that stands in another, or in a rock, wall or water, is a slip of the hand.
void LevelInspector::CheckOverlaps(Engine::NavMeshSurface& navigation) {
    // One box seen from above. The owner is the building for a building's box, even one on a
    // child, and otherwise the box's own object.
    struct Solid {
        Engine::SceneObject* owner;
        Footprint outline;
        bool isBuilding;
    };
    std::vector<Solid> solids;
    for (Engine::BoxCollider* box : world_.FindObjectsOfType<Engine::BoxCollider>()) {
        Engine::SceneObject& object = box->Object();
        if (box->IsTrigger() || !box->IsActiveAndEnabled()) continue;
        Engine::SceneObject* building = OwningBuilding(object);
        // A building's box counts on whatever layer it is; other boxes count only on an obstacle
        // layer.
        if (building || navigation.ObstacleLayers().Contains(object.Layer())) {
            solids.push_back({building ? building : &object, Footprint(*box), building != nullptr});
        }
    }
    for (std::size_t i = 0; i < solids.size(); ++i) {
        for (std::size_t j = i + 1; j < solids.size(); ++j) {
            const Solid& a = solids[i];
            const Solid& b = solids[j];
            // Boxes of the same building may overlap each other, and so may two obstacles, such as
            // a rock in water; at least one side must be a building.
            if (a.owner == b.owner || !(a.isBuilding || b.isBuilding) || !a.outline.Overlaps(b.outline)) continue;
            const Solid& building = a.isBuilding ? a : b;
            const Solid& other = a.isBuilding ? b : a;
            Report(Label(*building.owner), "overlaps " + Label(*other.owner));
        }
    }
}

void LevelInspector::CheckDropArea(Core::EnemyManager* enemy, Engine::NavMeshSurface& navigation) {
    auto* spawner = world_.FindObjectOfType<Core::UnitSpawner>();
    if (!spawner) Report("", "has no UnitSpawner: the player cannot drop units");
    const Engine::NavMeshSource& source = navigation.LastSource();
    const DropArea area(world_, enemy, GroundLayersOf(spawner));
    const DropArea::Samples samples = area.Sample(source.GroundMin(), source.GroundMax(), DropSpacing);
    const std::vector<glm::vec3>& dropPoints = samples.dropPoints;
    // The counts tell which rule used up the area. With 100 ground points, 0 outside the circle
    // means that the circle takes them all, while 30 outside means that those 30 are covered by
    // something raised.
    if (dropPoints.empty()) {
        const std::string owner = enemy ? enemy->Object().Name() : "";
        const std::string circle = enemy ? fmt::format(" (radius {:g} around ({:g}, {:g}))", enemy->SpawnBlockRange(),
                                                       enemy->BlockCentre().x, enemy->BlockCentre().z)
                                         : "";
        if (samples.groundPoints == 0) {
            Report(spawner ? spawner->Object().Name() : "",
                   "finds no ground on its planeMask layers: the player can drop no unit");
        } else if (samples.outsideCirclePoints == 0) {
            Report(owner,
                   "the drop area lies entirely inside the block circle" + circle + ": the player can drop no unit");
        } else {
            Report(owner,
                   "the ground outside the block circle" + circle + " is all covered: the player can drop no unit");
        }
        // With no drop point there is no start for a path, and every building would be reported as
        // unreachable.
        return;
    }
    // Buildings fall and open the way; rocks, walls and water stay. What must be reachable is
    // reachable once the buildings in front of it are down.
    navigation.SetStandingPredicate([](Engine::SceneObject& object) { return !OwningBuilding(object); });
    if (!navigation.BuildNavMesh()) return;
    for (Building* building : world_.FindObjectsOfType<Building>()) {
        if (CanReach(*building, dropPoints, navigation)) continue;
        const bool isBase = enemy && enemy->GetBase() == building;
        Report(Label(building->Object()), isBase ? "no navigation path from the drop area to the base"
                                                 : "no navigation path from the drop area to it");
    }
}

bool LevelInspector::CanReach(const Damageable& target, const std::vector<glm::vec3>& dropPoints,
                              Engine::NavMeshSurface& navigation) const {
    const Engine::NavigationSurface& surface = navigation.Surface();
    const glm::vec3 centre = target.GetTransform().Position();
    // The building's position may be off the mesh, so the path is aimed at the nearest mesh point.
    // That point must then lie within 2 m of the building's closest point: with a gap of 5 m the
    // building counts as unreachable before any path is tried.
    const auto goal = surface.NearestPoint(centre, ReachSearchDistance);
    if (!goal || glm::distance(*goal, target.GetClosestPointTo(*goal)) > AttackReach) return false;
    // The nearest drop points first, then a spread over the rest of the area.
    std::vector<glm::vec3> starts = dropPoints;
    std::sort(starts.begin(), starts.end(), [&](const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(a, *goal) < glm::distance(b, *goal);
    });
    // With 400 starts the stride is 10: indices 0 to 20 are tried one by one, then 30, 40 and so
    // on to 390, 58 queries at most. Below 80 starts the stride is 1 and each one can be tried.
    const std::size_t stride = std::max<std::size_t>(1, starts.size() / PathTries);
    for (std::size_t i = 0; i < starts.size(); i += (i < PathTries / 2 ? 1 : stride)) {
        // A path with any status but Complete does not count, and the first success ends the
        // search.
        if (surface.CalculatePath(starts[i], *goal).status == Engine::NavPathStatus::Complete) return true;
    }
    return false;
}

}  // namespace Tools
