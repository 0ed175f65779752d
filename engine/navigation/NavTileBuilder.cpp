/*
 * Turns ground triangles and box obstacles into Detour tiles, one tile per call to Build. GridFor
 * lays the tile grid over the ground, CheckSource tells beforehand whether the source fits the
 * cell resolution, and TilesTouchedBy picks the tiles that a changed obstacle affects. Build
 * voxelises the ground or takes a copy from the cache, cuts the obstacles out, erodes by the
 * agent's radius, and carries the result through regions, contours and polygons to the tile data.
 * Each tile is built with a border of extra cells, which TilesTouchedBy has to allow for as well.
 */
#include "engine/navigation/NavTileBuilder.h"

#include "engine/navigation/NavGroundCache.h"

#include <fmt/format.h>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Every walkable polygon gets one area and one flag: the default query filter wants a flag.
constexpr unsigned char GROUND_AREA = 0;
constexpr unsigned short WALKABLE_FLAG = 1;

// Recast's objects must go back through its own free functions. Holding them this way also
// releases them on each early return in Build.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Rectangles that only touch count as overlapping, which at worst adds work for a tile and never
// drops a triangle on its edge.
bool Overlaps2D(const glm::vec2& aMin, const glm::vec2& aMax, const glm::vec2& bMin, const glm::vec2& bMax) {
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y;
}

// The footprint must not be empty, since the first point seeds both bounds.
void FootprintBounds(const std::vector<glm::vec2>& footprint, glm::vec2& low, glm::vec2& high) {
    low = high = footprint.front();
    for (const glm::vec2& p : footprint) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
}

}  // namespace

// Detour allocates the tile data, so it has to be freed by Detour's allocator and not by delete.
void NavTileData::DetourFree::operator()(unsigned char* data) const {
    dtFree(data);
}

NavTileBuilder::NavTileBuilder(const NavMeshBuildSettings& settings, const NavTileGrid& grid)
    : settings_(settings), grid_(grid) {}

NavTileGrid NavTileBuilder::GridFor(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    NavTileGrid grid;
    grid.boundsMin = source.GroundMin();
    // Recast rounds a floor up to the next cell; starting the grid just under one cell below
    // the lowest ground keeps flat ground at its own height instead of a cell above it.
    grid.boundsMin.y -= settings.cellHeight * 0.99f;
    grid.boundsMax = source.GroundMax();
    // Headroom above the highest ground; on flat ground the box would otherwise be less than one
    // cell high.
    grid.boundsMax.y += settings.agentHeight;
    grid.tileWorldSize = static_cast<float>(settings.tileSizeCells) * settings.cellSize;
    const glm::vec3 size = grid.boundsMax - grid.boundsMin;
    // With 64 cells of 0.25 m a tile is 16 m wide, so 60 m of ground takes ceil(3.75) = 4 tiles.
    // An empty or very narrow source still gets one.
    grid.tilesX = std::max(1, static_cast<int>(std::ceil(size.x / grid.tileWorldSize)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil(size.z / grid.tileWorldSize)));
    return grid;
}

// Returns an empty string when the source can be built, otherwise the message for the first
// problem found.
std::string NavTileBuilder::CheckSource(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
    // A float keeps 24 bits: past 2^15 cells from the origin a coordinate no longer resolves
    // a cell by a wide margin.
    const float reach = settings.cellSize * 32768.0f;
    const auto outside = [reach](const glm::vec3& p) {
        // Written as a negated "all within" so that a NaN coordinate counts as outside; a plain
        // "greater than" test would let it through.
        return !glm::all(glm::lessThanEqual(glm::abs(p), glm::vec3(reach)));
    };
    const auto describe = [](const glm::vec3& p) { return fmt::format("[{}, {}, {}]", p.x, p.y, p.z); };
    for (const glm::vec3& vertex : source.Vertices()) {
        if (outside(vertex)) {
            return fmt::format("navigation: the ground reaches {}, farther than the {} m that cells of {} m resolve",
                               describe(vertex), reach, settings.cellSize);
        }
    }
    for (const NavObstacle& obstacle : source.Obstacles()) {
        if (outside(obstacle.center) || outside(obstacle.halfExtents)) {
            return fmt::format("navigation: a building at {} reaches farther than the {} m that cells of {} m resolve",
                               describe(obstacle.center), reach, settings.cellSize);
        }
    }
    // The height is measured on the grid itself, headroom included. Flat ground with a 2 m agent
    // and 0.2 m cells takes 2.198 / 0.2, about 11 cells. The negated test again catches NaN.
    const NavTileGrid grid = GridFor(source, settings);
    const float columnCells = (grid.boundsMax.y - grid.boundsMin.y) / settings.cellHeight;
    if (!(columnCells < static_cast<float>(RC_SPAN_MAX_HEIGHT))) {
        return fmt::format("navigation: the ground rises {} m, more than the {} cells of {} m a column holds",
                           grid.boundsMax.y - grid.boundsMin.y, RC_SPAN_MAX_HEIGHT, settings.cellHeight);
    }
    return {};
}

// Erosion and region building look past the tile's edge, so each tile is built with ground from
// its neighbours to make the edges meet. A radius of 0.5 m at 0.25 m cells gives 2 + 3 = 5 cells.
int NavTileBuilder::BorderCells() const {
    return static_cast<int>(std::ceil(settings_.agentRadius / settings_.cellSize)) + 3;
}

std::vector<NavTileCoord> NavTileBuilder::AllTiles() const {
    std::vector<NavTileCoord> tiles;
    for (int z = 0; z < grid_.tilesZ; ++z)
        for (int x = 0; x < grid_.tilesX; ++x) tiles.push_back({x, z});
    return tiles;
}

// An obstacle affects each tile whose border it reaches, not just those it stands on. The range is
// clamped to the grid, so an obstacle well outside it yields an empty list.
std::vector<NavTileCoord> NavTileBuilder::TilesTouchedBy(const NavObstacle& obstacle) const {
    glm::vec2 low, high;
    FootprintBounds(obstacle.Footprint(), low, high);
    // One cell more than the border, against rounding at the edge: (5 + 1) * 0.25 = 1.5 m. On a
    // grid starting at x = -30 with 16 m tiles, a box from -15 to -13 widens to -16.5 to -11.5 and
    // touches columns 0 and 1.
    const float reach = static_cast<float>(BorderCells() + 1) * settings_.cellSize;
    const glm::vec2 origin{grid_.boundsMin.x, grid_.boundsMin.z};
    const auto toTile = [&](float v, float o) { return static_cast<int>(std::floor((v - o) / grid_.tileWorldSize)); };
    const int x0 = std::max(0, toTile(low.x - reach, origin.x));
    const int x1 = std::min(grid_.tilesX - 1, toTile(high.x + reach, origin.x));
    const int z0 = std::max(0, toTile(low.y - reach, origin.y));
    const int z1 = std::min(grid_.tilesZ - 1, toTile(high.y + reach, origin.y));
    std::vector<NavTileCoord> tiles;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) tiles.push_back({x, z});
    return tiles;
}

// Returns false with `error` set when a step fails. True with no data in `out` means that the tile
// has nothing to walk on, which callers must tell apart from a failure. `out` is cleared first, so
// it holds no earlier tile in either case.
bool NavTileBuilder::Build(const NavMeshSource& source, NavTileCoord coord, NavTileData& out, std::string& error,
                           NavGroundCache* ground) const {
    out.coord = coord;
    out.data.reset();
    out.size = 0;

    const NavMeshBuildSettings& s = settings_;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlopeDegrees;
    // Height and radius round up and climb rounds down, so rounding never admits an agent where it
    // would not fit. The defaults give 10, 2 and 2 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square, while Recast wants an area in cells: 8 becomes 64
    // and 20 becomes 400.
    cfg.minRegionArea = s.regionMinSizeCells * s.regionMinSizeCells;
    cfg.mergeRegionArea = s.regionMergeSizeCells * s.regionMergeSizeCells;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSizeCells;
    cfg.borderSize = BorderCells();
    // The field covers the tile plus the border on both sides: 64 + 2 * 5 = 74 cells.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.detailSampleDistanceCells * s.cellSize;
    cfg.detailSampleMaxError = s.detailSampleMaxErrorCells * s.cellHeight;

    // Each tile uses the whole grid's height range, so cell heights line up between neighbours.
    // Only x and z are widened by the border: on a grid from x = -30, tile 1 spans -14 to 2 and is
    // built from -15.25 to 3.25.
    const glm::vec3 tileMin{grid_.boundsMin.x + coord.x * grid_.tileWorldSize, grid_.boundsMin.y,
                            grid_.boundsMin.z + coord.z * grid_.tileWorldSize};
    const glm::vec3 tileMax{tileMin.x + grid_.tileWorldSize, grid_.boundsMax.y, tileMin.z + grid_.tileWorldSize};
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = tileMin.x - border;
    cfg.bmin[1] = tileMin.y;
    cfg.bmin[2] = tileMin.z - border;
    cfg.bmax[0] = tileMax.x + border;
    cfg.bmax[1] = tileMax.y;
    cfg.bmax[2] = tileMax.z + border;
    const glm::vec2 buildMin{cfg.bmin[0], cfg.bmin[2]};
    const glm::vec2 buildMax{cfg.bmax[0], cfg.bmax[2]};

    // Only the ground triangles that reach this tile (with its border) are rasterised.
    const std::vector<glm::vec3>& vertices = source.Vertices();
    const std::vector<int>& indices = source.Indices();
    // The kept triangles still index the full vertex list, which is why all vertices are passed to
    // Recast below.
    std::vector<int> tris;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const glm::vec3& a = vertices[indices[t]];
        const glm::vec3& b = vertices[indices[t + 1]];
        const glm::vec3& c = vertices[indices[t + 2]];
        const glm::vec2 low{std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z})};
        const glm::vec2 high{std::max({a.x, b.x, c.x}), std::max({a.z, b.z, c.z})};
        if (Overlaps2D(low, high, buildMin, buildMax))
            tris.insert(tris.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    if (tris.empty()) return true;

    // False switches off Recast's logging and timers.
    rcContext ctx(false);
    // Returns false itself, so a failing step can report and leave in one statement.
    const auto fail = [&](const char* step) {
        error = std::string("navigation tile (") + std::to_string(coord.x) + ", " + std::to_string(coord.z) +
                "): " + step + " failed";
        return false;
    };

    // A cached field skips everything up to the obstacle cutting. It depends on the ground, the
    // grid and the settings, so the cache must be cleared when one of them changes.
    NavGroundCache::FieldPtr chf = ground ? ground->CopyOf(coord) : nullptr;
    if (!chf) {
        RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return fail("creating the heightfield");
        const float* verts = &vertices.front().x;
        const int vertCount = static_cast<int>(vertices.size());
        const int triCount = static_cast<int>(tris.size() / 3);
        // Triangles start as unwalkable, and only those within the slope limit are marked
        // walkable.
        std::vector<unsigned char> areas(triCount, RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tris.data(), triCount, areas.data());
        if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris.data(), areas.data(), triCount, *solid,
                                  cfg.walkableClimb))
            return fail("rasterising the ground");
        // The order matters: bumps within climbing height are made walkable first, then spans
        // beside a drop are removed, and last those without headroom for the agent.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        chf.reset(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
            return fail("compacting the heightfield");
        // Must happen before the obstacles are cut out below, or a fallen building would leave its
        // hole in the kept ground.
        if (ground) ground->Keep(coord, *chf);
    }

    // Buildings are cut out before erosion, so erosion keeps agents a radius away from them.
    // Cutting (rather than rasterising the boxes) also leaves no walkable floor inside them.
    for (const NavObstacle& obstacle : source.Obstacles()) {
        const std::vector<glm::vec2> footprint = obstacle.Footprint();
        glm::vec2 low, high;
        FootprintBounds(footprint, low, high);
        if (!Overlaps2D(low, high, buildMin, buildMax)) continue;
        std::vector<float> poly;
        for (const glm::vec2& p : footprint) poly.insert(poly.end(), {p.x, obstacle.Bottom(), p.y});
        // Starting below the box by the climb height also cuts ground that lies slightly under its
        // base: a box with its bottom at 0.3 cuts from -0.1 upward.
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(footprint.size()), obstacle.Bottom() - s.agentMaxClimb,
                             obstacle.Top(), RC_NULL_AREA, *chf);
    }

    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding the walkable area");
    // rcBuildRegions grows its regions from this distance field, so it has to be built after
    // erosion and before the regions.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("building regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("tracing contours");
    // Nothing walkable is left, for example under a building that covers the whole tile. That is a
    // valid empty tile.
    if (contours->nconts == 0) return true;

    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return fail("building polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("building the detail mesh");
    // Has to come before dtCreateNavMeshData, which refuses a mesh without polygons and would turn
    // an empty tile into an error.
    if (mesh->npolys == 0) return true;
    // Detour refers to vertices by 16-bit indices, so a tile at this limit cannot be stored.
    if (mesh->nverts >= 0xffff) return fail("packing vertices (too many in one tile)");

    // Recast's area ids are replaced by this engine's. A polygon with flag 0 is passed over by the
    // default query filter, so the flag decides whether it can be walked.
    for (int i = 0; i < mesh->npolys; ++i) {
        const bool walkable = mesh->areas[i] == RC_WALKABLE_AREA;
        mesh->areas[i] = walkable ? GROUND_AREA : RC_NULL_AREA;
        mesh->flags[i] = walkable ? WALKABLE_FLAG : 0;
    }

    // The parameters only borrow the arrays of `mesh` and `detail`, so both must stay alive until
    // the tile data has been created.
    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the fields of the same names in cfg, which count cells.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = coord.x;
    // Detour calls the second grid axis y; here it is the world's z.
    params.tileY = coord.z;
    params.tileLayer = 0;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("creating Detour tile data");
    // From here `out` owns the block and frees it through DetourFree.
    out.data.reset(data);
    out.size = size;
    return true;
}

}  // namespace Engine
