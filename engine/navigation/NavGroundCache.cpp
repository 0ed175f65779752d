#include "engine/navigation/NavGroundCache.h"

#include <Recast.h>
#include <RecastAlloc.h>

#include <cstring>
#include <new>

namespace Engine {

namespace {
template <class T>
T* CopyArray(const T* from, int count) {
    if (!from || count <= 0) return nullptr;
    auto* to = static_cast<T*>(rcAlloc(sizeof(T) * static_cast<std::size_t>(count), RC_ALLOC_PERM));
    if (!to) throw std::bad_alloc();
    std::memcpy(to, from, sizeof(T) * static_cast<std::size_t>(count));
    return to;
}
}  // namespace

void NavGroundCache::Free::operator()(rcCompactHeightfield* field) const {
    rcFreeCompactHeightfield(field);
}

NavGroundCache::FieldPtr NavGroundCache::Copy(const rcCompactHeightfield& field) {
    FieldPtr copy(rcAllocCompactHeightfield());
    if (!copy) throw std::bad_alloc();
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
    copy->cells = CopyArray(field.cells, field.width * field.height);
    copy->spans = CopyArray(field.spans, field.spanCount);
    copy->dist = CopyArray(field.dist, field.spanCount);
    copy->areas = CopyArray(field.areas, field.spanCount);
    return copy;
}

NavGroundCache::FieldPtr NavGroundCache::CopyOf(NavTileCoord coord) const {
    const auto found = tiles_.find(coord);
    if (found == tiles_.end()) return nullptr;
    return Copy(*found->second);
}

void NavGroundCache::Keep(NavTileCoord coord, const rcCompactHeightfield& ground) {
    tiles_[coord] = Copy(ground);
}

}  // namespace Engine
