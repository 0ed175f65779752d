// Fuzz target for the level loader: any text given as a level scene must be built or
// refused with DataError, and a scene that is built must live through its first frames.
// The scene is read against the shipped assets, as the program opens a level; the game's
// services are made as the scene first asks for them. Built by scripts/fuzz-level.sh.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/LevelManagers.h"
#include "engine/navigation/NavigationService.h"
#include "engine/platform/Random.h"
#include "engine/scene/DataError.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/Audio/GameAudio.h"

namespace {
constexpr int FramesAfterLoad = 3;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Assets::SetRoot(SIEGEDROP_SOURCE_DIR "/assets");
    Audio::GameAudio::SetDeviceMode(Audio::GameAudio::DeviceMode::Silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::World world;
    world.GetRandom().Seed(1);
    Engine::NavigationService::Of(world).SetWaitForUpdates(true);
    try {
        const Engine::Json scene = Engine::Assets::ParseJson(text, "scenes/Fuzzed.json");
        world.Scenes().SetRequiredComponents(App::LevelManagers());
        world.Scenes().Build("Fuzzed", "scenes/Fuzzed.json", scene);
    } catch (const Engine::DataError&) {
        return 0;
    }
    for (int frame = 0; frame < FramesAfterLoad; ++frame) world.Step(1.0f / 60.0f);
    return 0;
}
