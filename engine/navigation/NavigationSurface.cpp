/*
 * Turns an editable source of ground and obstacles into a Detour mesh, keeps that mesh up to date
 * and answers point and path queries on it. A full build makes every tile on the calling thread
 * and fixes the grid, which later updates reuse. An update copies the source into a queue; one
 * worker at a time builds the changed tiles, and its future carries them back to be swapped into
 * the mesh. The last launched source is the base for finding what changed, so updates must be
 * launched and applied in order. Queries find nothing until a full build has succeeded.
 */
#include "engine/navigation/NavigationSurface.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace Engine {

namespace {

constexpr int QUERY_NODES = 4096;
constexpr int MAX_PATH_POLYS = 1024;
constexpr int MAX_PATH_CORNERS = 256;
// Salt bits that Detour needs in a 32-bit polygon reference.
constexpr int POLY_REF_BITS_FOR_TILES_AND_POLYS = 22;

// The smallest number of bits that can number `value` things: 1 gives 0, 5 gives 3 and 64 gives 6.
int Log2Ceil(int value) {
    int bits = 0;
    while ((1 << bits) < value) ++bits;
    return bits;
}

// Detour passes a polygon that shares a flag with the include mask, so one whose flags are 0 is
// still refused.
dtQueryFilter AllAreasFilter() {
    dtQueryFilter filter;
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    return filter;
}

}  // namespace

void NavigationSurface::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavigationSurface::MeshDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavigationSurface::NavigationSurface(const NavMeshBuildSettings& settings) : settings_(settings) {}

NavigationSurface::~NavigationSurface() {
    DiscardUpdates();
}

bool NavigationSurface::BuildNow() {
    // The worker uses the kept ground, which is cleared below, and its tiles belong to the old
    // grid, so it has to be finished first.
    DiscardUpdates();
    if (!source_.HasGround()) {
        lastError_ = "navigation: the source has no ground to build on";
        return false;
    }

    if (std::string refused = NavTileBuilder::CheckSource(source_, settings_); !refused.empty()) {
        lastError_ = std::move(refused);
        return false;
    }
    const NavTileGrid grid = NavTileBuilder::GridFor(source_, settings_);
    const int tileBits = Log2Ceil(grid.tilesX * grid.tilesZ);
    // Tiles and polygons share 22 bits, so more tiles leave fewer polygons for each. A grid of 64
    // x 64 takes 12 bits and leaves 10, or 1024 polygons a tile; one tile more takes 13 bits and
    // is refused.
    const int polyBits = POLY_REF_BITS_FOR_TILES_AND_POLYS - tileBits;
    if (polyBits < 10) {
        lastError_ = "navigation: the ground is too large for the tile size (" + std::to_string(grid.tilesX) + " x " +
                     std::to_string(grid.tilesZ) + " tiles)";
        return false;
    }

    dtNavMeshParams params{};
    params.orig[0] = grid.boundsMin.x;
    params.orig[1] = grid.boundsMin.y;
    params.orig[2] = grid.boundsMin.z;
    params.tileWidth = grid.tileWorldSize;
    params.tileHeight = grid.tileWorldSize;
    params.maxTiles = grid.tilesX * grid.tilesZ;
    // The cap of 16 bits is reached at 64 tiles or fewer, where each tile may hold 65536 polygons.
    params.maxPolys = 1 << std::min(polyBits, 16);

    // The new mesh and query stay local until everything has succeeded, so a failed build leaves
    // the old pair in place.
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        lastError_ = "navigation: could not initialise the Detour mesh";
        return false;
    }
    const NavTileBuilder builder(settings_, grid);
    // Only the tiles buildings stand on are rebuilt when one falls: their ground is kept.
    ground_->Clear();
    std::set<NavTileCoord> builtOn;
    for (const NavObstacle& obstacle : source_.Obstacles())
        for (const NavTileCoord& coord : builder.TilesTouchedBy(obstacle)) builtOn.insert(coord);
    for (const NavTileCoord& coord : builder.AllTiles()) {
        NavTileData tile;
        // A null cache makes the builder keep nothing for a tile that no obstacle touches.
        NavGroundCache* keep = builtOn.contains(coord) ? ground_.get() : nullptr;
        if (!builder.Build(source_, coord, tile, lastError_, keep)) {
            ground_->Clear();
            return false;
        }
        // A tile with nothing walkable is no error; its place in the mesh stays empty.
        if (!tile.data) continue;
        if (dtStatusFailed(mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            lastError_ = "navigation: Detour refused a tile";
            return false;
        }
        tile.data.release();  // owned by the mesh now
    }
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), QUERY_NODES))) {
        lastError_ = "navigation: could not initialise the mesh query";
        return false;
    }

    // The query goes first: this frees the old query while the mesh it points to still exists.
    query_ = std::move(query);
    navMesh_ = std::move(mesh);
    grid_ = grid;
    // The next update is compared with this source, the one the new mesh was built from.
    launchedSource_ = source_;
    ++generation_;
    lastError_.clear();
    return true;
}

void NavigationSurface::UpdateAsync() {
    if (!IsBuilt()) {
        lastError_ = "navigation: an update was asked for before the mesh was built";
        return;
    }
    if (std::string refused = NavTileBuilder::CheckSource(source_, settings_); !refused.empty()) {
        lastError_ = std::move(refused);
        return;
    }
    // The copy fixes what was asked for, so later edits of the source wait for the next request.
    queued_.push_back(source_);
    if (!running_.valid()) LaunchNextUpdate();
}

void NavigationSurface::LaunchNextUpdate() {
    if (queued_.empty()) return;
    NavMeshSource next = std::move(queued_.front());
    queued_.pop_front();
    // The comparison needs the previously launched source, so it comes before that is overwritten
    // below.
    std::vector<NavTileCoord> tiles = TilesChangedBetween(launchedSource_, next);
    // No worker runs now, so the kept ground may be dropped; a new ground is kept afresh.
    if (!launchedSource_.SameGroundAs(next)) ground_->Clear();
    launchedSource_ = next;
    // The worker gets its own builder, source and tile list; the ground cache is shared, which is
    // why a second worker must not start while this one runs.
    running_ = std::async(std::launch::async, &NavigationSurface::RunUpdate, NavTileBuilder(settings_, grid_),
                          std::move(next), std::move(tiles), ground_);
}

NavigationSurface::UpdateResult NavigationSurface::RunUpdate(NavTileBuilder builder, NavMeshSource source,
                                                             std::vector<NavTileCoord> tiles,
                                                             std::shared_ptr<NavGroundCache> ground) {
    UpdateResult result;
    for (const NavTileCoord& coord : tiles) {
        NavTileData tile;
        if (!builder.Build(source, coord, tile, result.error, ground.get())) continue;  // the old tile stays
        // A tile without data is passed on too, since it tells ApplyUpdate to remove the old one.
        result.tiles.push_back(std::move(tile));
    }
    return result;
}

std::vector<NavTileCoord> NavigationSurface::TilesChangedBetween(const NavMeshSource& before,
                                                                 const NavMeshSource& after) const {
    const NavTileBuilder builder(settings_, grid_);
    if (!before.SameGroundAs(after)) return builder.AllTiles();

    // A set, because neighbouring obstacles often touch the same tiles and each should be built
    // once.
    std::set<NavTileCoord> tiles;
    const auto touch = [&](const NavObstacle& obstacle) {
        for (const NavTileCoord& coord : builder.TilesTouchedBy(obstacle)) tiles.insert(coord);
    };
    // The first pass marks where removed or changed obstacles stood, the second where new or
    // changed ones stand now. A building moved from one tile to another therefore rebuilds both.
    for (const NavObstacle& old : before.Obstacles()) {
        const NavObstacle* now = after.FindObstacle(old.id);
        if (!now || !(*now == old)) touch(old);
    }
    for (const NavObstacle& now : after.Obstacles()) {
        const NavObstacle* old = before.FindObstacle(now.id);
        if (!old || !(*old == now)) touch(now);
    }
    return {tiles.begin(), tiles.end()};
}

bool NavigationSurface::IsUpdateReady() const {
    // Waiting on a future without a state is undefined, hence the check before it; the wait of
    // zero seconds merely asks.
    return running_.valid() && running_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool NavigationSurface::PollUpdate() {
    if (!IsUpdateReady()) return false;
    // Taking the result leaves the future invalid, which marks the worker as gone and lets the
    // next launch fill it.
    ApplyUpdate(running_.get());
    LaunchNextUpdate();
    return true;
}

void NavigationSurface::FinishUpdates() {
    // Each launch makes the future valid again, so one running and two queued updates take three
    // rounds.
    while (running_.valid()) {
        ApplyUpdate(running_.get());
        LaunchNextUpdate();
    }
}

void NavigationSurface::ApplyUpdate(UpdateResult result) {
    for (NavTileData& tile : result.tiles) {
        const dtTileRef old = navMesh_->getTileRefAt(tile.coord.x, tile.coord.z, 0);
        // Detour refuses a tile where another already lies, so the old one has to go first. The
        // mesh frees its data itself, as it was added with DT_TILE_FREE_DATA.
        if (old) navMesh_->removeTile(old, nullptr, nullptr);
        if (!tile.data) continue;
        if (dtStatusFailed(navMesh_->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            result.error = "navigation: Detour refused an updated tile";
            continue;
        }
        tile.data.release();  // owned by the mesh now
    }
    if (!result.error.empty()) lastError_ = result.error;
    ++completedUpdates_;
}

void NavigationSurface::DiscardUpdates() {
    queued_.clear();
    // Blocks until the worker is done and throws its tiles away. The queue is already empty and
    // nothing is launched from here.
    if (running_.valid()) running_.get();
}

std::optional<glm::vec3> NavigationSurface::NearestPoint(const glm::vec3& position, float maxDistance) const {
    // Written as a negation so that a NaN distance is refused as well.
    if (!query_ || !(maxDistance >= 0.0f)) return std::nullopt;
    const dtQueryFilter filter = AllAreasFilter();
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    glm::vec3 nearest{0.0f};
    // Detour reports success even when no polygon lies in the box; the zero reference tells.
    if (dtStatusFailed(query_->findNearestPoly(&position.x, extents, &filter, &ref, &nearest.x)) || ref == 0)
        return std::nullopt;
    // The search covers a box, whose corners lie farther off than its sides: with a distance of 2
    // a corner is about 3.46 away.
    if (glm::distance(nearest, position) > maxDistance) return std::nullopt;
    return nearest;
}

NavPath NavigationSurface::CalculatePath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path;
    if (!query_) return path;
    const dtQueryFilter filter = AllAreasFilter();
    const float* extents = &settings_.pathQueryHalfExtents.x;
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start{0.0f}, end{0.0f};
    // The statuses need no check here, because a failed search leaves its reference at 0.
    query_->findNearestPoly(&from.x, extents, &filter, &startRef, &start.x);
    query_->findNearestPoly(&to.x, extents, &filter, &endRef, &end.x);
    if (!startRef || !endRef) return path;

    std::vector<dtPolyRef> polys(MAX_PATH_POLYS);
    int polyCount = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &polyCount, MAX_PATH_POLYS);
    if (dtStatusFailed(status) || polyCount == 0) return path;
    // A path that stops short ends on another polygon, so the end moves to the point of that
    // polygon closest to the goal.
    if (polys[polyCount - 1] != endRef) query_->closestPointOnPoly(polys[polyCount - 1], &end.x, &end.x, nullptr);

    std::vector<glm::vec3> corners(MAX_PATH_CORNERS);
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, polys.data(), polyCount, &corners.front().x, nullptr, nullptr,
                             &cornerCount, MAX_PATH_CORNERS);
    corners.resize(cornerCount);
    path.corners = std::move(corners);

    // A goal off the mesh (inside a building, say) is not reached either, even when Detour
    // finds the polygon next to it.
    const glm::vec2 gap{end.x - to.x, end.z - to.z};
    // `end` is by now the point the path leads to, `to` the one asked for. With cells of 0.3 they
    // may lie 0.6 apart on the ground; height is compared separately.
    const bool reachesGoal =
        glm::length(gap) <= settings_.cellSize * 2.0f && std::abs(end.y - to.y) <= settings_.agentHeight;
    path.status = (status & DT_PARTIAL_RESULT) || !reachesGoal ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

int NavigationSurface::PolygonCount() const {
    if (!navMesh_) return 0;
    const dtNavMesh& mesh = *navMesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // The mesh has a slot for every possible tile, and a slot without a header holds none.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

}  // namespace Engine
