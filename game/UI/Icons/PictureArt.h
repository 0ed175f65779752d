#pragma once

#include <vector>

#include "engine/ui/SpriteLibrary.h"

namespace UI::Icons {

// Small isometric drawings of the buildings and turrets the loading screen shows
// ("picture/Base", ...). Where a GL context exists the game renders the real models in
// their place; these keep the names there for headless runs and tests.
class PictureArt {
public:
    static std::vector<Engine::SpriteLibrary::Entry> Entries();
};

}  // namespace UI::Icons
