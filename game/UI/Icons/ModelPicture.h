#pragma once

#include <string>

#include "engine/render/ModelSnapshot.h"

namespace UI::Icons {

// One picture of the game's own models: the template it shows, the sprite it becomes, and
// how it is taken.
struct ModelPicture {
    std::string sprite;        // "icon/Tank", "picture/Base"
    std::string templatePath;  // "templates/units/player/Tank.json"
    Engine::SnapshotSettings settings;
    // Stands the model on a small island of grass, as on the battlefield (the loading
    // screen's pictures); icons float on their own.
    bool onIsland = false;
};

}  // namespace UI::Icons
