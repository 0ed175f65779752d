/*
 * Restores the saved progress at start-up and writes it back when the app goes to the background
 * or quits, when the second level loads, or on request. State is held in a dictionary keyed by
 * entity id: each SaveableEntity in the world supplies or takes its own entry, and a RestoreReport
 * collects what found its place. Much of the code decides whether a later save may replace the
 * file on disk; once notSavingBecause is set, Save refuses until a reset clears it. OnStart has to
 * run first, as it captures the new-game state that ResetProgress puts back.
 */
#include "game/SaveLoad/SaveLoadManager.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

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

// Asks for the data folder on each call, which can throw, so callers need to have the call covered
// by a try block.
std::filesystem::path SaveLoadManager::SavePath() {
    return Engine::DataFolder::Path().string() + "/save.txt";
}

void SaveLoadManager::OnStart() {
    if (IsDuplicateInstance()) return;
    Core::GameManager& game = Core::GameManager::Instance();
    gameManager.Reset(&game);
    newGameState = std::make_shared<Dictionary>();
    // Captured before the restore; any later, and ResetProgress would bring back the saved
    // progress instead of a new game.
    CaptureState(*newGameState);
    if (usesSaveFile) RestoreAtStartUp();
    auto& app = Engine::ApplicationEvents::Of(GetWorld());
    // Subscribing after the restore means that a level load or app event raised during it does not
    // start a save from half-restored services.
    app.OnBackground.Subscribe(this, &SaveLoadManager::OnBackground);
    app.OnQuit.Subscribe(this, &SaveLoadManager::OnQuit);
    game.OnLevelLoaded.Subscribe(this, &SaveLoadManager::OnLevelLoaded);
    // Raised last, and also when nothing was restored, so listeners must not take it as a sign
    // that a save was found.
    OnDataLoaded.Raise();
}

void SaveLoadManager::OnDestroyed() {
    auto& app = Engine::ApplicationEvents::Of(GetWorld());
    app.OnBackground.UnsubscribeOwner(this);
    app.OnQuit.UnsubscribeOwner(this);
    // A duplicate instance never set this handle, so it has to be tested before use.
    if (Core::GameManager* game = gameManager.Get()) game->OnLevelLoaded.UnsubscribeOwner(this);
}

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Listed(const std::vector<std::string>& names) {
    return names.empty() ? std::string("nothing") : fmt::format("{}", fmt::join(names, ", "));
}

}  // namespace

// Each way out settles whether this run may save. A missing file, or a damaged one that was moved
// aside, leaves saving on; an unusable data folder or a file that cannot be read or moved turns it
// off.
void SaveLoadManager::RestoreAtStartUp() {
    std::filesystem::path path;
    try {
        path = SavePath();
    } catch (const std::exception& e) {
        StopSavingThisRun(fmt::format("the data folder cannot be used ({})", e.what()));
        Log::Error("Progress will not be kept this run: the data folder cannot be used ({})", e.what());
        return;
    }
    DictionaryPtr saved;
    try {
        // LoadFile turns a missing file into an empty dictionary, so a first run has to be caught
        // here. Otherwise each service would be listed as notInFile, the copy of the missing file
        // would fail, and saving would stop for the run.
        if (!SaveFile(path).Exists()) {
            Log::Info("No save file yet; a new game starts");
            return;
        }
        saved = LoadFileOrSetAside();
    } catch (const std::exception& e) {
        // The file may hold good progress that the system cannot hand over right now (or a
        // damaged file that cannot be moved aside): it stays where it is, and no save of this
        // run replaces it with what this run has.
        const auto* fileError = dynamic_cast<const SaveFileError*>(&e);
        // An exception of any other type counts as unreadable, the cautious choice. The wording
        // "used" is for a damaged file that could not be moved aside.
        const bool unreadable = !fileError || fileError->GetCause() == SaveFileError::Cause::Unreadable;
        StopSavingThisRun(fmt::format("{} could not be {} at start-up", path.string(), unreadable ? "read" : "used"));
        Log::Error(
            "The save file cannot be {} ({}); it is left as it is, nothing is restored, and progress will not "
            "be kept this run",
            unreadable ? "read" : "used", e.what());
        return;
    }
    // Null means the file was damaged and has been set aside, which is already logged.
    if (!saved) return;
    RestoreReport report;
    try {
        RestoreState(*saved, report);
    } catch (const std::exception& e) {
        // A record that does not fit its service: what was restored before it stays, the
        // rest keeps its defaults, and a copy keeps the file as it was.
        std::string kept;
        // A failing copy is caught separately so that it does not hide the restore error; its
        // message becomes part of the same log line.
        try {
            kept = "a copy of the file is kept as " + SaveFile(path).CopyAside().string();
        } catch (const std::exception& copyError) {
            kept = fmt::format("no copy of the file could be kept ({})", copyError.what());
        }
        Log::Error(
            "The save file could not be restored whole, the restore stops at {}. Restored: {}; not restored: {}; "
            "{}",
            e.what(), Listed(report.restored), Listed(report.notRestored), kept);
        return;
    }
    LogRestored(report, path);
    // Unknown ids alone do not call for a copy, because Save writes into the loaded dictionary and
    // so carries those entries along.
    if (report.LeftSomethingOut()) KeepCopyOfPartlyRestored(report, path);
}

void SaveLoadManager::KeepCopyOfPartlyRestored(const RestoreReport& report, const std::filesystem::path& path) {
    // The next save writes what the game has in place of what it did not recognise (a key
    // damaged by one bit, swapped ids): the file as it was stays beside it.
    std::vector<std::string> unrecognised = report.unknownKeys;
    for (const std::string& id : report.unknownIds) unrecognised.push_back("entity " + id);
    for (const std::string& name : report.notInFile) unrecognised.push_back("no record for " + name);
    try {
        const std::filesystem::path copy = SaveFile(path).CopyAside();
        Log::Error("The save file was not fully recognised ({}); a copy of it is kept as {}", Listed(unrecognised),
                   copy.string());
    } catch (const std::exception& e) {
        // With no copy to fall back on, the file itself is the only record of what was not
        // recognised, so no save of this run may overwrite it.
        StopSavingThisRun(fmt::format("{} was not fully recognised and no copy of it could be kept", path.string()));
        Log::Error(
            "The save file was not fully recognised ({}) and no copy of it could be kept ({}); progress will "
            "not be kept this run",
            Listed(unrecognised), e.what());
    }
}

void SaveLoadManager::LogRestored(const RestoreReport& report, const std::filesystem::path& path) {
    if (report.restored.empty()) {
        Log::Warning("Nothing was restored from {}: no entry of the file belongs to this game's services",
                     path.string());
    } else {
        Log::Info("Progress restored from {}: {}", path.string(), Listed(report.restored));
    }
    if (!report.notInFile.empty()) {
        Log::Warning("The save file holds nothing for {}; they start fresh", Listed(report.notInFile));
    }
    if (!report.unknownIds.empty()) {
        Log::Warning(
            "The save file holds entries under ids that nothing in the game has ({}); they are kept in the "
            "file as they are",
            Listed(report.unknownIds));
    }
}

// A missing file gives an empty dictionary, so Save can fill it in the same way as an existing
// one.
DictionaryPtr SaveLoadManager::LoadFile() {
    const SaveLoad::SaveFile file(SavePath());
    if (!file.Exists()) return std::make_shared<Dictionary>();
    return file.Read();
}

// Returns null only for a damaged file that was moved aside. Other errors are passed on, so the
// caller does not write over a file that may be good.
DictionaryPtr SaveLoadManager::LoadFileOrSetAside() {
    try {
        return LoadFile();
    } catch (const SaveFileError& e) {
        if (!e.IsDamage()) throw;
        // Kept whole under another name, so the player's progress can still be recovered,
        // while the game goes on and saves again.
        const std::filesystem::path aside = SaveFile(SavePath()).SetAside();
        Log::Error("The save file is damaged ({}); it is kept as {} and the game goes on from a new save", e.what(),
                   aside.string());
        return nullptr;
    }
}

void SaveLoadManager::WriteFile(const DictionaryPtr& state) {
    SaveFile(SavePath()).Write(state);
}

// Sets only the entries of entities in the world and leaves the others alone. With A and X in the
// dictionary and entities A and B in the game, A is replaced, B is added and X stays.
void SaveLoadManager::CaptureState(Dictionary& state) const {
    for (const SaveableEntity* entity : GetWorld().FindObjectsOfType<SaveableEntity>()) {
        if (entity->Id().empty()) {
            Log::Warning("The SaveableEntity on \"{}\" has no id; it is not saved", entity->Object().Name());
            continue;
        }
        state.set(entity->Id(), entity->CaptureState());
    }
}

void SaveLoadManager::RestoreState(const Dictionary& state, RestoreReport& report) {
    const auto entities = GetWorld().FindObjectsOfType<SaveableEntity>();
    // The first pass looks from the file to the game, the second from the game to the file.
    // Collecting unknown ids first means the report has them even if a service throws later.
    for (const auto& entry : state.entries()) {
        const std::string& id = entry.first;
        const bool known = std::any_of(entities.begin(), entities.end(),
                                       [&id](const SaveableEntity* entity) { return entity->Id() == id; });
        if (!known) report.unknownIds.push_back(id);
    }
    try {
        for (SaveableEntity* entity : entities) {
            if (const Engine::Nrbf::Value* saved = state.find(entity->Id())) {
                entity->RestoreState(*saved, report);
            } else {
                for (std::string& name : entity->SaveableNames()) report.notInFile.push_back(std::move(name));
            }
        }
    } catch (...) {
        // Whatever the report does not yet name was not restored, including the service that
        // failed. If the second of three services throws, the first is listed as restored and the
        // other two as notRestored.
        for (const SaveableEntity* entity : entities) {
            for (std::string& name : entity->SaveableNames()) {
                if (!Contains(report.restored, name) && !Contains(report.notInFile, name)) {
                    report.notRestored.push_back(std::move(name));
                }
            }
        }
        // The report is complete at this point; the caller still gets the original exception and
        // decides what to do about the file.
        throw;
    }
}

// The text is also the flag: an empty reason would leave saving on.
void SaveLoadManager::StopSavingThisRun(std::string reason) {
    notSavingBecause = std::move(reason);
}

void SaveLoadManager::Save() {
    if (!usesSaveFile) return;
    if (!notSavingBecause.empty()) {
        Log::Warning("The game is not saved: {}, so progress is not kept this run", notSavingBecause);
        return;
    }
    try {
        // The current file is loaded first so that entries the game does not know survive the
        // save. If it cannot be read, the exception skips the write; if it was damaged and set
        // aside, the save starts from an empty dictionary.
        DictionaryPtr state = LoadFileOrSetAside();
        if (!state) state = std::make_shared<Dictionary>();
        CaptureState(*state);
        WriteFile(state);
    } catch (const std::exception& e) {
        Log::Error("The game could not be saved ({}); the progress since the last save is not kept", e.what());
    }
}

// The file is moved away before any service is touched, so false means that the running game keeps
// its progress. Failures after that point are logged, and the result is still true.
bool SaveLoadManager::ResetProgress() {
    if (usesSaveFile) {
        try {
            const SaveFile file(SavePath());
            if (file.Exists()) Log::Info("Progress reset; the save is kept as {}", file.SetAside("backup").string());
        } catch (const std::exception& e) {
            Log::Error("Progress was not reset: {}", e.what());
            return false;
        }
        // What stopped the saving was the file now kept aside.
        notSavingBecause.clear();
    }
    RestoreReport report;
    try {
        // There is nothing to put back until OnStart has captured the new-game state.
        if (newGameState) RestoreState(*newGameState, report);
    } catch (const std::exception& e) {
        Log::Error("A new game could not set every service back: {}", e.what());
    }
    Core::GameManager& game = Core::GameManager::Instance();
    // The restore loads the first level unless it is the one open.
    if (!game.IsLoading()) game.Restart();
    return true;
}

// Uses LoadFile directly, so a damaged file is only logged and stays in place. With no file, the
// dictionary is empty and the services keep their present state.
void SaveLoadManager::Load() {
    RestoreReport report;
    try {
        RestoreState(*LoadFile(), report);
        LogRestored(report, SavePath());
    } catch (const std::exception& e) {
        Log::Error("The save file could not be restored: {}; restored: {}", e.what(), Listed(report.restored));
    }
}

// Removes only the file; the running services keep their state, so a later save can create it
// again.
void SaveLoadManager::DeleteSaveFile() {
    try {
        SaveFile(SavePath()).Delete();
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

// Refuses only in level 2 while its tutorial has not been shown. Level 1, level 2 after the
// tutorial, and a missing game manager all allow saving.
bool SaveLoadManager::MaySaveNow() const {
    const Core::GameManager* game = gameManager.Get();
    return !game || game->CurrentLevel() != 2 || game->ShowedSecondLevelTutorial();
}

void SaveLoadManager::SaveProgress() {
    if (MaySaveNow()) Save();
}

void SaveLoadManager::OnBackground() {
    if (MaySaveNow()) Save();
}

void SaveLoadManager::OnQuit() {
    // Closing the screens comes before the save so that anything this changes in the services is
    // captured.
    if (auto* screens = GetWorld().FindObjectOfType<ICloseAllUI>()) screens->CloseAllUI();
    if (MaySaveNow()) Save();
}

// Calls Save without asking MaySaveNow, which would refuse here before the tutorial. The state on
// entering level 2 is therefore what stays on disk until the tutorial has been shown.
void SaveLoadManager::OnLevelLoaded() {
    const Core::GameManager* game = gameManager.Get();
    if (game && game->CurrentLevel() == 2) Save();
}

}  // namespace SaveLoad
