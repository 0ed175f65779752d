/*
 * Converts the game manager's state to and from its save record, one named member per field. From
 * and To have to agree on the name and kind of each member, because the name is what links a
 * written value to the one read back.
 */
#include "game/SaveLoad/GameManagerRecord.h"

#include "engine/io/SaveGraphCatalog.h"
#include "game/SaveLoad/SaveRecord.h"

namespace SaveLoad::GameManagerRecord {

using Engine::Nrbf::SaveClassNames::GameManagerSaveData;

Engine::Nrbf::Value From(const Core::GameManagerSaveData& data) {
    auto record = SaveRecord::Make(GameManagerSaveData);
    record->set("currentLevel", data.currentLevel)
        .set("currentLevelIndex", data.currentLevelIndex)
        .set("currentSceneName", data.currentSceneName)
        .set("loopedOrder", data.loopedOrder)
        .set("previousLevelIndex", data.previousLevelIndex)
        .set("showedSecondLevelTutorial", data.showedSecondLevelTutorial)
        .set("levelStars", Engine::Nrbf::IntList{data.levelStars});
    return record;
}

Core::GameManagerSaveData To(const Engine::Nrbf::Value& state) {
    const Engine::Nrbf::Object& record = SaveRecord::Expect(state, GameManagerSaveData);
    Core::GameManagerSaveData data;
    data.currentLevel = record.getInt32("currentLevel");
    data.currentLevelIndex = record.getInt32("currentLevelIndex");
    // Fetched as a plain value so that null can be tested before it is read as a string.
    const Engine::Nrbf::Value& scene = record.get("currentSceneName");
    data.currentSceneName = scene.isNull() ? std::string() : scene.asString();
    data.loopedOrder = record.getBoolean("loopedOrder");
    data.previousLevelIndex = record.getInt32("previousLevelIndex");
    data.showedSecondLevelTutorial = record.getBoolean("showedSecondLevelTutorial");
    // On null the list keeps the value it was constructed with, and the rest of the record is
    // still accepted.
    const Engine::Nrbf::Value& stars = record.get("levelStars");
    if (!stars.isNull()) data.levelStars = stars.asIntList().items;
    return data;
}

}  // namespace SaveLoad::GameManagerRecord
