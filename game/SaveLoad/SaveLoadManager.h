#pragma once

#include <filesystem>
#include <string>

#include "engine/io/Dictionary.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/SaveLoad/RestoreReport.h"
#include "game/Utils/Singleton.h"

namespace Core {
class GameManager;
}

namespace SaveLoad {

// Reads the save file once, before its first frame, into every SaveableEntity of the loaded
// scenes, and writes it when the app goes to the background or quits, and after level 2 has
// loaded. A save is a merge: the entries of entities that are not loaded stay in the file.
//
// Purchases, upgrade levels, the equipped skill and deck, a claimed reward and the end of a
// level save too (SaveProgress), under the same rule:
// while the level-2 tutorial has not been shown, background and quit do not save: the file
// written when level 2 loaded stays, so a restart replays level 2 with its tutorial.
//
// The program turns the file on (SetUsesSaveFile); until then, and for a level opened
// directly, nothing reads or writes it, so tests and tools never touch the player's file.
class SaveLoadManager : public Utils::Singleton<SaveLoadManager> {
    SIEGEDROP_COMPONENT("SaveLoad.SaveLoadManager")

public:
    // Set before the first frame: the set-up reads the file only when it is on.
    void SetUsesSaveFile(bool uses) { usesSaveFile = uses; }
    bool UsesSaveFile() const { return usesSaveFile; }

    // The data folder + "/save.txt".
    static std::filesystem::path SavePath();

    // Merges the states of the loaded entities into the file. A damaged file is set aside
    // first. Problems are logged; nothing is thrown. Does nothing for the rest of the run once
    // the start-up found the data folder unusable or the file there unreadable: that file may
    // hold the player's progress.
    void Save();
    // Keeps what the player has just bought, chosen or won, so that a crash or a phone that
    // ends the app later loses none of it: Save() whenever background and quit would save,
    // so never while the level-2 tutorial runs.
    void SaveProgress();
    // A new game from the first tutorial: the save file is renamed aside as a backup
    // ("save-backup-<time>.txt", never deleted), every service takes back the state it had
    // before the file was read at start-up, and the first level loads. Returns false, and
    // changes nothing, when the file cannot be moved aside.
    bool ResetProgress();
    // Development actions, not called by the game.
    void Load();
    void DeleteSaveFile();

    // Raised at the end of the set-up, whether or not a file was read.
    Engine::Event<> OnDataLoaded;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Engine::Nrbf::DictionaryPtr LoadFile();
    Engine::Nrbf::DictionaryPtr LoadFileOrSetAside();
    void WriteFile(const Engine::Nrbf::DictionaryPtr& state);
    void CaptureState(Engine::Nrbf::Dictionary& state) const;
    // Fills `report` as it goes, also when a service's restore throws.
    void RestoreState(const Engine::Nrbf::Dictionary& state, RestoreReport& report);
    void RestoreAtStartUp();
    static void LogRestored(const RestoreReport& report, const std::filesystem::path& path);
    void KeepCopyOfPartlyRestored(const RestoreReport& report, const std::filesystem::path& path);
    void StopSavingThisRun(std::string reason);

    bool MaySaveNow() const;
    void OnBackground();
    void OnQuit();
    void OnLevelLoaded();

    bool usesSaveFile = false;
    // The services' states before the file was read: a new game.
    Engine::Nrbf::DictionaryPtr newGameState;
    std::string notSavingBecause;  // empty while saving is allowed
    Engine::Ref<Core::GameManager> gameManager;
};

}  // namespace SaveLoad
