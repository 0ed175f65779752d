#pragma once

#include <vector>

#include "engine/ui/SpriteLibrary.h"

namespace Engine {

// The game's pictures as vector drawings: unit and skill icons, stars, coins, the hint
// finger, and the plain shapes screens are built from (circle, ring, rounded panel).
class SpriteArt {
public:
    static std::vector<SpriteLibrary::Entry> Entries();
};

}  // namespace Engine
