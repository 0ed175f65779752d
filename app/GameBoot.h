#pragma once

#include <optional>

namespace Engine {
class World;
}

namespace App {

struct BootSettings {
    bool headless = false;     // no sound card, resource loads and navigation updates waited for
    std::optional<int> level;  // a level opened directly, without the save file
};

// Builds the running game in a new world, as the app starts: the scene list, the interface's
// touch events, the persistent services, the audio and the loading screen. The first level
// opens once the save manager has restored the saved progress (before its first frame): a
// restored level loads its own scene, otherwise the current level's scene loads. Either way
// the loading screen's Go button enters the first state of the level that is really open.
void BootGame(Engine::World& world, const BootSettings& settings);

}  // namespace App
