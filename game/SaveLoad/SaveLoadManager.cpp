#include "game/SaveLoad/SaveLoadManager.h"

#include "engine/platform/ApplicationEvents.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "game/Core/GameManager.h"
#include "game/SaveLoad/ICloseAllUI.h"
#include "game/SaveLoad/SaveFile.h"
#include "game/SaveLoad/SaveFileError.h"
#include "game/SaveLoad/SaveableEntity.h"

namespace SaveLoad {

SIEGEDROP_REGISTER_COMPONENT(SaveLoadManager);

using Engine::Log;
using Engine::Nrbf::Dictionary;
using Engine::Nrbf::DictionaryPtr;

std::filesystem::path SaveLoadManager::SavePath() {
    return Engine::DataFolder::Path().string() + "/save.txt";
}

void SaveLoadManager::OnStart() {
    if (IsDuplicateInstance()) return;
    Core::GameManager& game = Core::GameManager::Instance();
    gameManager.Reset(&game);
    if (usesSaveFile) RestoreAtStartUp();
    auto& app = Engine::ApplicationEvents::Of(GetWorld());
    app.OnBackground.Subscribe(this, &SaveLoadManager::OnBackground);
    app.OnQuit.Subscribe(this, &SaveLoadManager::OnQuit);
    game.OnLevelLoaded.Subscribe(this, &SaveLoadManager::OnLevelLoaded);
    OnDataLoaded.Raise();
}

void SaveLoadManager::OnDestroyed() {
    auto& app = Engine::ApplicationEvents::Of(GetWorld());
    app.OnBackground.UnsubscribeOwner(this);
    app.OnQuit.UnsubscribeOwner(this);
    if (Core::GameManager* game = gameManager.Get()) game->OnLevelLoaded.UnsubscribeOwner(this);
}

void SaveLoadManager::RestoreAtStartUp() {
    DictionaryPtr saved;
    try {
        if (!SaveFile(SavePath()).Exists()) {
            Log::Info("No save file yet; a new game starts");
            return;
        }
        saved = LoadFileOrSetAside();
    } catch (const std::exception& e) {
        Log::Error("The save file cannot be read ({}); nothing is restored and it is not written over", e.what());
        return;
    }
    if (!saved) return;
    try {
        RestoreState(*saved);
        Log::Info("Progress restored from {}", SavePath().string());
    } catch (const std::exception& e) {
        // A record that does not fit its service: what was restored before it stays, the
        // rest keeps its defaults, and a copy keeps the file as it was.
        std::string kept;
        try {
            kept = "; a copy of the file is kept as " + SaveFile(SavePath()).CopyAside().string();
        } catch (const std::exception& copyError) {
            kept = fmt::format(" ({})", copyError.what());
        }
        Log::Error("The save file could not be restored whole, the restore stops at {}{}", e.what(), kept);
    }
}

DictionaryPtr SaveLoadManager::LoadFile() {
    const SaveLoad::SaveFile file(SavePath());
    if (!file.Exists()) return std::make_shared<Dictionary>();
    return file.Read();
}

DictionaryPtr SaveLoadManager::LoadFileOrSetAside() {
    try {
        return LoadFile();
    } catch (const SaveFileError& e) {
        // Kept whole under another name, so the player's progress can still be recovered,
        // while the game goes on and saves again.
        const std::filesystem::path aside = SaveFile(SavePath()).SetAside();
        Log::Error("The save file cannot be read ({}); it is kept as {} and the game goes on from a new save",
                   e.what(), aside.string());
        return nullptr;
    }
}

void SaveLoadManager::WriteFile(const DictionaryPtr& state) { SaveFile(SavePath()).Write(state); }

void SaveLoadManager::CaptureState(Dictionary& state) const {
    for (const SaveableEntity* entity : GetWorld().FindObjectsOfType<SaveableEntity>()) {
        if (entity->Id().empty()) {
            Log::Warning("The SaveableEntity on \"{}\" has no id; it is not saved", entity->Object().Name());
            continue;
        }
        state.set(entity->Id(), entity->CaptureState());
    }
}

void SaveLoadManager::RestoreState(const Dictionary& state) {
    for (SaveableEntity* entity : GetWorld().FindObjectsOfType<SaveableEntity>()) {
        if (const Engine::Nrbf::Value* saved = state.find(entity->Id())) entity->RestoreState(*saved);
    }
}

void SaveLoadManager::Save() {
    if (!usesSaveFile) return;
    try {
        DictionaryPtr state = LoadFileOrSetAside();
        if (!state) state = std::make_shared<Dictionary>();
        CaptureState(*state);
        WriteFile(state);
    } catch (const std::exception& e) {
        Log::Error("The game could not be saved: {}", e.what());
    }
}

void SaveLoadManager::Load() {
    try {
        RestoreState(*LoadFile());
    } catch (const std::exception& e) {
        Log::Error("The save file could not be restored: {}", e.what());
    }
}

void SaveLoadManager::DeleteSaveFile() {
    try {
        SaveFile(SavePath()).Delete();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

bool SaveLoadManager::MaySaveNow() const {
    const Core::GameManager* game = gameManager.Get();
    return !game || game->CurrentLevel() != 2 || game->ShowedSecondLevelTutorial();
}

void SaveLoadManager::OnBackground() {
    if (MaySaveNow()) Save();
}

void SaveLoadManager::OnQuit() {
    if (auto* screens = GetWorld().FindObjectOfType<ICloseAllUI>()) screens->CloseAllUI();
    if (MaySaveNow()) Save();
}

void SaveLoadManager::OnLevelLoaded() {
    const Core::GameManager* game = gameManager.Get();
    if (game && game->CurrentLevel() == 2) Save();
}

}  // namespace SaveLoad
