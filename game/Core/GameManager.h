#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsService.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/time/Routine.h"
#include "game/Core/GameManagerSaveData.h"
#include "game/Core/GameState.h"
#include "game/SaveLoad/ISaveable.h"
#include "game/Utils/Singleton.h"

namespace Core {

// Owns the game state, the player's place in the sequence of levels and the loading of level
// scenes; reports level start and end to the app-events and analytics services. It survives
// scene loads (dontDestroy, or a DontDestroy root).
//
// Every scene of the scene list is a level, in play order (index 0 is level 1). After the
// last scene has been won the levels are picked at random (looped order).
class GameManager : public Utils::Singleton<GameManager>, public SaveLoad::ISaveable {
    SIEGEDROP_COMPONENT("Core.GameManager")

public:
    using StateListener = std::function<void(GameState)>;

    using SaveData = GameManagerSaveData;

    static constexpr int MaxStars = 3;

    GameState State() const { return state; }
    // Raises OnStateChanged once per real change, reports Playing, Win and Lose, and on Win
    // advances the level.
    void SetState(GameState value);
    bool IsPlaying() const { return state == GameState::Playing || state == GameState::FirstTutorialGame; }

    int CurrentLevel() const { return currentLevel; }
    // Every write raises OnLevelChanged.
    void SetCurrentLevel(int level);
    int CurrentLevelIndex() const { return currentLevelIndex; }
    void SetCurrentLevelIndex(int index) { currentLevelIndex = index; }
    // Empty when the index names no scene.
    const std::string& CurrentSceneName() const { return currentSceneName; }
    void SetCurrentSceneName(std::string name) { currentSceneName = std::move(name); }
    float LevelLoadedPercent() const { return levelLoadedPercent; }
    void SetLevelLoadedPercent(float percent) { levelLoadedPercent = percent; }
    float LevelScalePercent() const { return levelScalePercent; }
    // levelScalePercent x (level - 1): the enemies' strength bonus of this level.
    float CurrentLevelScaleBonus() const { return levelScalePercent * static_cast<float>(currentLevel - 1); }
    bool ShowedSecondLevelTutorial() const { return showedSecondLevelTutorial; }
    void SetShowedSecondLevelTutorial(bool showed) { showedSecondLevelTutorial = showed; }
    bool IsLoopedOrder() const { return loopedOrder; }
    // The best stars won on the level scene at that index (0 when never won).
    int BestStars(int sceneIndex) const;
    int TotalStars() const;
    // Keeps `stars` (at least one: a won level) as the current level's best when it beats the
    // best so far. Called as a level is won, before the win advances the level.
    void RecordWonLevelStars(int stars);
    bool IsLoading() const { return loading; }
    float LevelPlayTime() const { return levelPlayTime; }

    // After `delay` seconds (0: a later frame) enters the level's first state, chosen now:
    // FirstTutorialStart on level 1, SecondTutorialStart on level 2 until that tutorial was
    // shown, initialState otherwise.
    void SetInitialState(float delay);
    // Reloads the current level's scene; ignored while a load runs.
    void Restart();
    // Loads the scene the win has advanced to; ignored while a load runs.
    void NextLevel();
    // Replays the level just won: one level back, then Restart().
    void RestartAfterWin();

    // Listeners of a level scene: those registered before a level load began are dropped
    // when it has loaded; those the new level registers while it is built stay.
    Engine::ListenerId SubscribeToStateChange(StateListener listener);
    Engine::ListenerId SubscribeToStateChange(const void* owner, StateListener listener);
    void UnsubscribeToStateChange(Engine::ListenerId id);
    void UnsubscribeToStateChange(const void* owner);

    SaveData CaptureState() const;
    // Takes the saved place in the levels (checked against the scene list) and loads its
    // scene when another one is open.
    void RestoreState(const SaveData& state);
    // The same as the save file's "Core.GameManager+SaveData" record.
    Engine::Nrbf::Value CaptureBoxedState() const override;
    void RestoreBoxedState(const Engine::Nrbf::Value& state) override;

    Engine::Event<GameState> OnStateChanged;
    Engine::Event<> OnLevelLoaded;
    Engine::Event<> OnLevelChanged;
    Engine::Event<float> OnLevelLoadingPercentChanged;
    // A level scene that cannot be built is a broken installation: the game cannot go on
    // from it. Raised with the loader's message; the open scene and the state stay as they
    // were, and nothing is saved over the player's progress.
    Engine::Event<const std::string&> OnLevelLoadFailed;
    bool HasBrokenLevel() const { return !brokenLevelMessage.empty(); }
    const std::string& BrokenLevelMessage() const { return brokenLevelMessage; }

    void VisitFields(Engine::FieldVisitor& v) override {
        Singleton::VisitFields(v);
        v("initialState", initialState);
        v("limitTo60Fps", limitTo60Fps);
        v("levelScalePercent", levelScalePercent, Engine::Between(0, 10));
        v("ignoreFirstLevelOnLoop", ignoreFirstLevelOnLoop);
    }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    struct Subscriber {
        Engine::ListenerId id;
        const void* owner;
        int generation;  // the number of level loads begun before it subscribed
    };

    int SceneCount() const;
    // Drops the listeners registered before the load that has just finished began.
    void ClearSubscribers(int loadGeneration);
    Engine::Routine LoadLevel(std::string levelName);
    void IncrementCurrentIndex();
    int GetRandomSceneIndex() const;
    void LogEventsOnStateChange(GameState reported);
    void ReportAnalyticsEvent(const std::string& eventName, GameState reported);
    Engine::AnalyticsService::Params LevelParameters(GameState reported) const;
    static void LogSimpleEvent(const std::string& eventName);
    int DestructionPercent() const;

    GameState initialState = GameState::Start;
    bool limitTo60Fps = true;
    float levelScalePercent = 0.03f;
    bool ignoreFirstLevelOnLoop = true;

    float levelLoadedPercent = 0.0f;
    int currentLevelIndex = 0;
    std::string currentSceneName;
    GameState state = GameState::None;
    std::vector<Subscriber> stateChangeSubscribers;
    int loadsBegun = 0;
    std::string brokenLevelMessage;
    bool loopedOrder = false;
    int previousLevelIndex = 0;
    int currentLevel = 1;
    bool showedSecondLevelTutorial = false;
    std::vector<int> levelStars;
    bool loading = false;
    float levelPlayTime = 0.0f;
};

}  // namespace Core
