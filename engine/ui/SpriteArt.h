#pragma once

#include <vector>

#include "engine/ui/SpriteLibrary.h"

namespace Engine {

// The vector drawings the sprite library bakes: the plain shapes screens are built from
// (circle, ring, rounded panel, arrow, cross), the interface's own pieces (InterfaceArt), then
// the drawings the game adds at start-up (its icons and pictures), in the order added.
class SpriteArt {
public:
    // Throws std::logic_error once the library has been made from the drawings.
    static void Add(std::vector<SpriteLibrary::Entry> entries);
    static std::vector<SpriteLibrary::Entry> Entries();
};

}  // namespace Engine
