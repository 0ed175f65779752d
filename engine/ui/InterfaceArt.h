#pragma once

#include <vector>

#include "engine/ui/SpriteLibrary.h"

namespace Engine {

// The pieces screens are built from, as vector drawings: the energy bolt, buttons and
// outlined panels that stretch, soft glows, rays, trails and sparks for effects, and the
// white glyphs of the buttons (back, pause, settings, shop, lock, check, plus), which
// screens tint with their theme colours.
class InterfaceArt {
public:
    static std::vector<SpriteLibrary::Entry> Entries();
};

}  // namespace Engine
