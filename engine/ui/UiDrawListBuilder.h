#pragma once

#include "engine/ui/UiDrawList.h"

namespace Engine {

class World;

// Collects the triangles of every graphic of every canvas of the world, in drawing order.
class UiDrawListBuilder {
public:
    static void Build(World& world, UiDrawList& list);
};

}  // namespace Engine
