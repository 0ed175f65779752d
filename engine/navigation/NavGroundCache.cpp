/*
 * Keeps a deep copy of a Recast compact heightfield per tile and hands out further copies, so a
 * caller can alter what it receives without changing the cached one. Keep and CopyOf both go
 * through Copy, which yields null when memory runs out.
 */
#include "engine/navigation/NavGroundCache.h"

#include <Recast.h>
#include <RecastAlloc.h>

#include <cstring>

namespace Engine {

namespace {
// False when Recast's allocator has no room: the caller goes without the copy.
template <class T>
bool CopyArray(const T* from, int count, T*& to) {
    to = nullptr;
    // An absent or empty array counts as copied and stays null, as dist is before a distance field
    // is built.
    if (!from || count <= 0) return true;
    // Uses Recast's allocator because rcFreeCompactHeightfield releases the arrays with rcFree.
    to = static_cast<T*>(rcAlloc(sizeof(T) * static_cast<std::size_t>(count), RC_ALLOC_PERM));
    if (!to) return false;
    std::memcpy(to, from, sizeof(T) * static_cast<std::size_t>(count));
    return true;
}
}  // namespace

void NavGroundCache::Free::operator()(rcCompactHeightfield* field) const {
    rcFreeCompactHeightfield(field);
}

NavGroundCache::FieldPtr NavGroundCache::Copy(const rcCompactHeightfield& field) {
    // Owned from the start, so a failure halfway frees the arrays already copied.
    FieldPtr copy(rcAllocCompactHeightfield());
    if (!copy) return nullptr;
    copy->width = field.width;
    copy->height = field.height;
    copy->spanCount = field.spanCount;
    copy->walkableHeight = field.walkableHeight;
    copy->walkableClimb = field.walkableClimb;
    copy->borderSize = field.borderSize;
    copy->maxDistance = field.maxDistance;
    copy->maxRegions = field.maxRegions;
    rcVcopy(copy->bmin, field.bmin);
    rcVcopy(copy->bmax, field.bmax);
    copy->cs = field.cs;
    copy->ch = field.ch;
    // Cells are counted per grid column, the other arrays per span: a 10 by 10 field has 100 cells
    // whatever its span count.
    const bool copied = CopyArray(field.cells, field.width * field.height, copy->cells) &&
                        CopyArray(field.spans, field.spanCount, copy->spans) &&
                        CopyArray(field.dist, field.spanCount, copy->dist) &&
                        CopyArray(field.areas, field.spanCount, copy->areas);
    return copied ? std::move(copy) : nullptr;
}

NavGroundCache::FieldPtr NavGroundCache::CopyOf(NavTileCoord coord) const {
    const auto found = tiles_.find(coord);
    // Null means either that the tile was not kept or, below, that copying it failed.
    if (found == tiles_.end()) return nullptr;
    return Copy(*found->second);
}

void NavGroundCache::Keep(NavTileCoord coord, const rcCompactHeightfield& ground) {
    if (FieldPtr copy = Copy(ground)) tiles_[coord] = std::move(copy);
}

}  // namespace Engine
