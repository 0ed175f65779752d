#include "app/GameBoot.h"

#include "app/LevelManagers.h"
#include "app/ProgramVersion.h"

#include "engine/navigation/NavigationService.h"
#include "engine/scene/ResourceLoad.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Audio/GameAudio.h"
#include "game/Core/GameManager.h"
#include "game/Core/PrefabStorage.h"
#include "game/SaveLoad/SaveLoadManager.h"
#include "game/UI/PopupSystem/BasePopup.h"
#include "game/UI/Popups/Credits.h"

namespace App {

namespace {
constexpr const char* ServicesTemplate = "templates/services/GameServices.json";
constexpr const char* AudioTemplate = "templates/audio/AudioServices.json";
constexpr const char* LoadingScreenTemplate = "templates/ui/LoadingScreen.json";
}  // namespace

void BootGame(Engine::World& world, const BootSettings& settings) {
    UI::Popups::Credits::SetVersion(ProgramVersion());
    if (settings.headless) {
        // A headless run repeats exactly: nothing may take a number of frames that depends
        // on the machine's speed.
        Engine::NavigationService::Of(world).SetWaitForUpdates(true);
        Engine::ResourceLoad::SetWaitForCompletion(true);
    }
    world.Scenes().LoadSceneList();
    world.Scenes().SetRequiredComponents(LevelManagers());
    Engine::UiEventSystem::Install(world);
    // The persistent services live on one object that survives every level load.
    // Read and checked whole first, as a level is.
    const auto services = Engine::Assets::LoadTemplate(ServicesTemplate);
    Engine::SceneBuilder(world).CheckTemplate(*services);
    Engine::Instantiate(*services);
    Core::PrefabStorage::CheckPresentIn(world, ServicesTemplate);
    // A headless run has no sound card to talk to.
    if (settings.headless) Audio::GameAudio::SetDeviceMode(Audio::GameAudio::DeviceMode::Silent);
    Engine::Instantiate(*Engine::Assets::LoadTemplate(AudioTemplate));
    // A popup opens only when the player asks for it: a broken one is refused now, not then,
    // and the list is kept, so that the first popup opens at once however slow the machine.
    UI::PopupSystem::BasePopup::KeepCheckedList(world);
    // The loading screen covers the start-up and every level load.
    Engine::Instantiate(*Engine::Assets::LoadTemplate(LoadingScreenTemplate));

    auto& game = Core::GameManager::Instance();
    auto& saves = SaveLoad::SaveLoadManager::Instance();
    // A level opened directly leaves the player's saved progress alone.
    saves.SetUsesSaveFile(!settings.level);
    if (settings.level) {
        // Its scene in the list, repeating the list past its end.
        auto& scenes = world.Scenes();
        const int index = (*settings.level - 1) % scenes.SceneCount();
        game.SetCurrentLevel(*settings.level);
        game.SetCurrentLevelIndex(index);
        game.SetCurrentSceneName(*scenes.SceneNameAt(index));
    }
    saves.OnDataLoaded.Subscribe([] {
        auto& restored = Core::GameManager::Instance();
        if (!restored.IsLoading()) restored.Restart();
    });
}

}  // namespace App
