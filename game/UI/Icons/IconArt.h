#pragma once

#include <vector>

#include "engine/ui/SpriteLibrary.h"

namespace UI::Icons {

// The game's icons as vector drawings: the unit and skill icons (which stand in for the
// rendered models where there is no GL), stars, coins and the hint finger.
class IconArt {
public:
    static std::vector<Engine::SpriteLibrary::Entry> Entries();
};

}  // namespace UI::Icons
