#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSource.h"

namespace Engine {

class NavGroundCache;

// The tiling of the level's ground, fixed when the mesh is first built.
struct NavTileGrid {
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    int tilesX = 0;
    int tilesZ = 0;
    float tileWorldSize = 0.0f;
};

struct NavTileCoord {
    int x = 0;
    int z = 0;
    auto operator<=>(const NavTileCoord&) const = default;
};

// Detour tile data ready for dtNavMesh::addTile; empty when nothing in the tile is walkable.
struct NavTileData {
    struct DetourFree {
        void operator()(unsigned char* data) const;
    };
    NavTileCoord coord;
    std::unique_ptr<unsigned char, DetourFree> data;
    int size = 0;
};

// Builds single tiles of the navigation mesh with Recast from a source. It touches no shared
// state, so a worker thread can run it on its own copy of the source.
class NavTileBuilder {
public:
    NavTileBuilder(const NavMeshBuildSettings& settings, const NavTileGrid& grid);

    static NavTileGrid GridFor(const NavMeshSource& source, const NavMeshBuildSettings& settings);
    // What Recast cannot take from this source, empty when it can: a point it cannot resolve
    // to a cell, or a ground taller than a column of its cells holds. Recast's rasteriser
    // writes past its own buffers on such input instead of failing.
    static std::string CheckSource(const NavMeshSource& source, const NavMeshBuildSettings& settings);

    // False with `error` set when Recast fails (too many vertices and the like). With a
    // `ground` cache the tile starts from the ground kept there, and keeps its ground there
    // when none was kept yet.
    bool Build(const NavMeshSource& source, NavTileCoord coord, NavTileData& out, std::string& error,
               NavGroundCache* ground = nullptr) const;

    // The tiles whose build reads the obstacle's footprint (its own and those whose border reaches it).
    std::vector<NavTileCoord> TilesTouchedBy(const NavObstacle& obstacle) const;
    std::vector<NavTileCoord> AllTiles() const;

private:
    int BorderCells() const;

    NavMeshBuildSettings settings_;
    NavTileGrid grid_;
};

}  // namespace Engine
