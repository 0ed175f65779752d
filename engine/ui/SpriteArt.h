#pragma once

#include <vector>

#include "engine/ui/SpriteLibrary.h"

namespace Engine {

// The game's pictures as vector drawings: unit and skill icons (the unit icons stand in for
// the rendered models where there is no GL), stars, coins, the hint finger, and the plain
// shapes screens are built from (circle, ring, rounded panel), then the interface's own
// pieces (InterfaceArt) and the stand-ins for the loading pictures (PictureArt).
class SpriteArt {
public:
    static std::vector<SpriteLibrary::Entry> Entries();
};

}  // namespace Engine
