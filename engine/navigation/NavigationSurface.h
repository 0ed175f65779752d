#pragma once

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavGroundCache.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavPath.h"
#include "engine/navigation/NavTileBuilder.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine {

// The level's navigation mesh. It is built from Source() at once (BuildNow) and refreshed in
// the background (UpdateAsync): a worker rebuilds, from a copy of the source, the tiles that
// the changed obstacles touch, and PollUpdate swaps those tiles in on the main thread. Until
// then agents and queries use the old mesh. Updates run one after another, in request order,
// each one counted when it is swapped in. Everything but the worker runs on the main thread.
class NavigationSurface {
public:
    explicit NavigationSurface(const NavMeshBuildSettings& settings = {});
    ~NavigationSurface();
    NavigationSurface(const NavigationSurface&) = delete;
    NavigationSurface& operator=(const NavigationSurface&) = delete;

    NavMeshSource& Source() { return source_; }
    const NavMeshSource& Source() const { return source_; }
    const NavMeshBuildSettings& Settings() const { return settings_; }

    // Builds the whole mesh now from Source(); drops updates still in flight. False with
    // LastError() set if the source has no ground or Recast/Detour fail.
    bool BuildNow();
    bool IsBuilt() const { return navMesh_ != nullptr; }

    // Starts (or queues behind the running one) an update from Source() as it is now.
    // Ignored, with LastError() set, before the mesh is built.
    void UpdateAsync();
    // Once a frame: swaps in a finished update and starts the next queued one.
    // True if an update was swapped in.
    bool PollUpdate();
    // Blocks until every requested update is computed and swapped in (for headless runs
    // that must be repeatable, and tools).
    void FinishUpdates();
    bool IsUpdatePending() const { return running_.valid() || !queued_.empty(); }
    bool IsUpdateReady() const;
    int CompletedUpdateCount() const { return completedUpdates_; }
    // How many tiles have their bare ground kept for rebuilds (read it while no update runs).
    std::size_t KeptGroundTileCount() const { return ground_->TileCount(); }
    // Changes when BuildNow replaces the whole mesh: whoever holds polygon references re-binds.
    std::uint64_t MeshGeneration() const { return generation_; }

    // The closest mesh point within `maxDistance` of `position`, over all areas.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& position, float maxDistance) const;
    NavPath CalculatePath(const glm::vec3& from, const glm::vec3& to) const;
    int PolygonCount() const;

    const std::string& LastError() const { return lastError_; }
    dtNavMesh* DetourMesh() const { return navMesh_.get(); }
    const NavTileGrid& Grid() const { return grid_; }

private:
    struct UpdateResult {
        std::vector<NavTileData> tiles;
        std::string error;
    };
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };

    void LaunchNextUpdate();
    void ApplyUpdate(UpdateResult result);
    void DiscardUpdates();
    std::vector<NavTileCoord> TilesChangedBetween(const NavMeshSource& before, const NavMeshSource& after) const;
    static UpdateResult RunUpdate(NavTileBuilder builder, NavMeshSource source, std::vector<NavTileCoord> tiles,
                                  std::shared_ptr<NavGroundCache> ground);

    NavMeshBuildSettings settings_;
    NavMeshSource source_;
    NavMeshSource launchedSource_;  // what the mesh will show once every launched update is in
    NavTileGrid grid_;
    std::unique_ptr<dtNavMesh, MeshDeleter> navMesh_;
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query_;
    std::deque<NavMeshSource> queued_;
    std::future<UpdateResult> running_;
    // The ground of the tiles that buildings stand on; only the running update uses it while
    // one runs.
    std::shared_ptr<NavGroundCache> ground_ = std::make_shared<NavGroundCache>();
    int completedUpdates_ = 0;
    std::uint64_t generation_ = 0;
    std::string lastError_;
};

}  // namespace Engine
