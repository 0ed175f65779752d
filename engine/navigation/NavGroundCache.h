#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "engine/navigation/NavTileBuilder.h"

struct rcCompactHeightfield;

namespace Engine {

// The bare ground of navigation tiles, voxelised and compacted before any building is cut
// out of it. The ground of a level does not change while buildings fall, so a tile rebuilt
// after a building fell starts from its kept ground instead of rasterising and filtering it
// again; the tile comes out the same to the byte.
class NavGroundCache {
public:
    struct Free {
        void operator()(rcCompactHeightfield* field) const;
    };
    using FieldPtr = std::unique_ptr<rcCompactHeightfield, Free>;

    // A fresh copy of the tile's kept ground, or null when none is kept (or no memory is
    // left for the copy: the tile is then built from the ground itself).
    FieldPtr CopyOf(NavTileCoord coord) const;
    // Keeps a copy of the tile's ground; without memory for one, the tile is not kept.
    void Keep(NavTileCoord coord, const rcCompactHeightfield& ground);
    bool Has(NavTileCoord coord) const { return tiles_.contains(coord); }
    void Clear() { tiles_.clear(); }
    std::size_t TileCount() const { return tiles_.size(); }

    // Null when Recast's allocator has no room for the copy.
    static FieldPtr Copy(const rcCompactHeightfield& field);

private:
    std::map<NavTileCoord, FieldPtr> tiles_;
};

}  // namespace Engine
