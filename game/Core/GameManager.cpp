/*
 * Moves the game from state to state and carries the player's place in the levels across scene
 * loads. A state change reaches the listeners first, then the analytics reports, and a win after
 * that moves scene index, scene name and level number on, so that the next load opens the new
 * scene. Loading is a routine that polls the scene load frame by frame and ends by dropping the
 * old level's listeners, or by announcing the failure. Saving copies the place in the levels and
 * the stars out; restoring checks them against the scene list before taking them over.
 */
#include "game/Core/GameManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Analytics/AnalyticsServices.h"
#include "game/Analytics/DestructionRatioSource.h"
#include "game/SaveLoad/GameManagerRecord.h"
#include "game/Utils/Util.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(GameManager);

using Utils::Util;

void GameManager::OnCreated() {
    Singleton::OnCreated();
    // A duplicate stops here, before it can change the world's frame rate or raise the level
    // event.
    if (IsDuplicateInstance()) return;
    GetWorld().GetTime().targetFrameRate = limitTo60Fps ? 60 : 1000;
    SetCurrentLevel(1);
    previousLevelIndex = 0;
    currentLevelIndex = 0;
    currentSceneName = Util::SceneNameFromIndex(0).value_or("");
    stateChangeSubscribers.clear();
}

void GameManager::OnUpdate() {
    // IsPlaying includes the first tutorial's game state, so that time counts as well. The sum
    // goes back to zero when a level has loaded.
    if (IsPlaying()) levelPlayTime += GetWorld().DeltaTime();
}

int GameManager::SceneCount() const {
    return GetWorld().Scenes().SceneCount();
}

void GameManager::SetState(GameState value) {
    // Setting Win while the state is already Win must end here, or the level would advance a
    // second time.
    if (value == state) return;
    // Stored before the event, so a listener that asks for State() already gets the new value.
    state = value;
    OnStateChanged.Raise(value);
    // The listeners may have changed the state again: report what holds now. On a win the
    // report still carries the level that was won; the advance comes after it.
    LogEventsOnStateChange(state);
    if (state == GameState::Win) IncrementCurrentIndex();
}

void GameManager::SetCurrentLevel(int level) {
    currentLevel = level;
    OnLevelChanged.Raise();
}

void GameManager::SetInitialState(float delay) {
    GameState target = initialState;
    // The first tutorial depends on the level number alone and starts again whenever level 1 does;
    // the second also depends on a flag that is kept in the save.
    if (currentLevel == 1) {
        target = GameState::FirstTutorialStart;
    } else if (currentLevel == 2 && !showedSecondLevelTutorial) {
        target = GameState::SecondTutorialStart;
    }
    Util::InvokeU(
        *this, [this, target] { SetState(target); }, delay);
}

void GameManager::Restart() {
    if (loading) return;
    StartRoutine(LoadLevel(currentSceneName));
}

void GameManager::NextLevel() {
    if (loading) return;
    // The win has already put the next scene into currentSceneName, which is why this loads the
    // same field as Restart. For the same reason Restart after a win opens the next level, and
    // replaying the won one takes RestartAfterWin.
    StartRoutine(LoadLevel(currentSceneName));
}

void GameManager::RestartAfterWin() {
    // Undoes one advance and so needs a win just before it. After winning level 4 at index 3 the
    // fields hold level 5 and the next index; this brings back index 3 and level 4. The looped
    // order stays as the win left it.
    currentLevelIndex = previousLevelIndex;
    currentSceneName = Util::SceneNameFromIndex(currentLevelIndex).value_or("");
    SetCurrentLevel(currentLevel - 1);
    Restart();
}

Engine::ListenerId GameManager::SubscribeToStateChange(StateListener listener) {
    return SubscribeToStateChange(nullptr, std::move(listener));
}

Engine::ListenerId GameManager::SubscribeToStateChange(const void* owner, StateListener listener) {
    const Engine::ListenerId id = OnStateChanged.Subscribe(owner, std::move(listener));
    // The record lets a finished load find and drop this listener. One subscribed directly to
    // OnStateChanged has no record, so it stays across loads until it is removed from the event
    // itself.
    stateChangeSubscribers.push_back({id, owner, loadsBegun});
    return id;
}

void GameManager::UnsubscribeToStateChange(Engine::ListenerId id) {
    OnStateChanged.Unsubscribe(id);
    std::erase_if(stateChangeSubscribers, [id](const Subscriber& s) { return s.id == id; });
}

void GameManager::UnsubscribeToStateChange(const void* owner) {
    // Only the listeners this owner registered here; its direct subscriptions stay.
    std::erase_if(stateChangeSubscribers, [this, owner](const Subscriber& s) {
        if (s.owner != owner) return false;
        OnStateChanged.Unsubscribe(s.id);
        return true;
    });
}

void GameManager::ClearSubscribers(int loadGeneration) {
    // The new scene's objects have subscribed while it was built, before the load reports
    // itself done: only what the old level registered goes.
    std::erase_if(stateChangeSubscribers, [this, loadGeneration](const Subscriber& s) {
        // Load number 3 raises loadsBegun to 3: listeners from before hold 2 or less and go, while
        // those registered as the new scene is built hold 3 and stay.
        if (s.generation >= loadGeneration) return false;
        OnStateChanged.Unsubscribe(s.id);
        return true;
    });
}

// The name is taken by value because the routine is suspended between frames; a reference to
// currentSceneName would follow changes made to that field during the load.
Engine::Routine GameManager::LoadLevel(std::string levelName) {
    SetState(GameState::Loading);
    loading = true;
    // Counted up before the scene load is requested, so that objects of the new scene subscribe
    // with the new number.
    const int generation = ++loadsBegun;
    const auto load = GetWorld().Scenes().LoadSceneAsync(levelName);
    while (true) {
        const float progress = load->Progress();
        // Above 0.9 the load counts as ended, and the error text decides between failure and
        // success. Up to that point the loop only reports progress.
        if (progress > 0.9f && !load->Error().empty()) {
            // The old level stays open but has ended: going on from it would replay a battle
            // that is over. The run stops with the loader's message instead.
            loading = false;
            brokenLevelMessage = load->Error();
            // The log line stands in when nobody listens, so the failure does not pass unseen.
            if (!OnLevelLoadFailed.HasListeners())
                Engine::Log::Error("Level \"{}\" could not be loaded: {}", levelName, brokenLevelMessage);
            OnLevelLoadFailed.Raise(brokenLevelMessage);
            co_return;
        }
        if (progress > 0.9f) {
            loading = false;
            levelPlayTime = 0.0f;
            // Done before OnLevelLoaded, so that a state change made by one of its listeners no
            // longer reaches those of the old level.
            ClearSubscribers(generation);
            OnLevelLoaded.Raise();
            co_return;
        }
        // Progress 0 is published as 0.11 and 0.9 as 1.01, so listeners have to expect a value
        // slightly above 1.
        levelLoadedPercent = progress + 0.11f;
        OnLevelLoadingPercentChanged.Raise(levelLoadedPercent);
        co_await Engine::NextFrame();
    }
}

void GameManager::IncrementCurrentIndex() {
    // Has to be set before the random pick, which uses it to leave out the scene just played.
    previousLevelIndex = currentLevelIndex;
    if (loopedOrder) {
        currentLevelIndex = GetRandomSceneIndex();
    } else {
        currentLevelIndex = previousLevelIndex + 1;
        // With 5 scenes, winning index 4 gives 5, which names no scene, so the looped order
        // begins. Only restoring a save can turn it off again; the level number keeps growing by
        // one per win.
        if (currentLevelIndex >= SceneCount()) {
            loopedOrder = true;
            currentLevelIndex = GetRandomSceneIndex();
        }
    }
    currentSceneName = Util::SceneNameFromIndex(currentLevelIndex).value_or("");
    SetCurrentLevel(currentLevel + 1);
}

int GameManager::GetRandomSceneIndex() const {
    const int count = SceneCount();
    if (count == 1) return previousLevelIndex;
    // Never the scene just played. With no other eligible scene (two scenes, the first one
    // ignored, the second just played) the same scene is played again.
    std::vector<int> eligible;
    for (int i = ignoreFirstLevelOnLoop ? 1 : 0; i < count; ++i) {
        if (i != previousLevelIndex) eligible.push_back(i);
    }
    if (eligible.empty()) return previousLevelIndex;
    // The draw is a position in the list, not a scene index. With 5 scenes, the first ignored and
    // index 3 just played, the list is 1, 2, 4, and position 2 gives scene 4.
    return eligible[static_cast<std::size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(eligible.size())))];
}

void GameManager::LogEventsOnStateChange(GameState reported) {
    switch (reported) {
    case GameState::Playing:
        LogSimpleEvent(fmt::format("Level {} Started!", currentLevel));
        ReportAnalyticsEvent("level_start", reported);
        break;
    case GameState::Win:
        LogSimpleEvent(fmt::format("Level {} Completed!", currentLevel));
        ReportAnalyticsEvent("level_finish", reported);
        break;
    case GameState::Lose:
        LogSimpleEvent(fmt::format("Level {} Failed!", currentLevel));
        ReportAnalyticsEvent("level_finish", reported);
        break;
    // Other states send nothing, and that includes FirstTutorialGame although it counts as
    // playing.
    default: break;
    }
}

void GameManager::LogSimpleEvent(const std::string& eventName) {
    Engine::AppEventsService* service = Analytics::AnalyticsServices::Current().AppEvents();
    // The service may be absent or not initialized yet; the log line below is written either way.
    if (service && service->IsInitialized()) service->LogEvent(eventName);
    Engine::Log::Info(eventName);
}

void GameManager::ReportAnalyticsEvent(const std::string& eventName, GameState reported) {
    Engine::AnalyticsService* service = Analytics::AnalyticsServices::Of(GetWorld()).Analytics();
    if (!service) return;
    service->ReportEvent(eventName, LevelParameters(reported));
    service->SendBufferedEvents();
}

Engine::AnalyticsService::Params GameManager::LevelParameters(GameState reported) const {
    Engine::AnalyticsService::Params params;
    const bool finished = reported == GameState::Win || reported == GameState::Lose;
    if (!finished && reported != GameState::Playing) return params;
    // This number is the scene index counted from 0, while level_count is the player's level
    // counted from 1. The first level sends 0 and 1; in looped order the two drift apart.
    params.emplace_back("level_number", std::int64_t{currentLevelIndex});
    params.emplace_back("level_name", currentSceneName);
    params.emplace_back("level_count", std::int64_t{currentLevel});
    params.emplace_back("level_random", std::int64_t{loopedOrder ? 1 : 0});
    params.emplace_back("level_type", std::string("normal"));
    if (finished) {
        params.emplace_back("result", std::string(reported == GameState::Win ? "win" : "lose"));
        // Whole seconds, cut off and not rounded: 59.9 is sent as 59.
        params.emplace_back("time", static_cast<std::int64_t>(std::trunc(levelPlayTime)));
        params.emplace_back("progress", std::int64_t{DestructionPercent()});
    }
    return params;
}

int GameManager::DestructionPercent() const {
    // Searched by interface, so the scene may supply the ratio from whichever component implements
    // it; EnemyManager is one. A scene without a source reports 0.
    const auto* source = GetWorld().FindObjectOfType<Analytics::DestructionRatioSource>();
    if (!source) return 0;
    const float ratio = source->DestructionRatio();
    // Infinity and NaN have no integer value, so they are stopped before the rounding. A ratio of
    // 0.754 gives 75.
    if (!std::isfinite(ratio)) return 0;
    return Util::RoundToInt(static_cast<double>(ratio) * 100.0);
}

GameManager::SaveData GameManager::CaptureState() const {
    // The values are matched by position, so their order has to follow the fields of
    // GameManagerSaveData. Two swapped integers would still compile.
    return {currentLevel,       currentLevelIndex,         currentSceneName, loopedOrder,
            previousLevelIndex, showedSecondLevelTutorial, levelStars};
}

int GameManager::BestStars(int sceneIndex) const {
    // An index past the end is normal: the list grows only as far as the highest scene won.
    if (sceneIndex < 0 || sceneIndex >= static_cast<int>(levelStars.size())) return 0;
    return levelStars[static_cast<std::size_t>(sceneIndex)];
}

int GameManager::TotalStars() const {
    int total = 0;
    for (const int stars : levelStars) total += stars;
    return total;
}

void GameManager::RecordWonLevelStars(int stars) {
    // The index still names the won level while the listeners of the win run, because the advance
    // comes after them.
    if (currentLevelIndex < 0 || currentLevelIndex >= SceneCount()) return;
    stars = std::clamp(stars, 1, MaxStars);
    const auto index = static_cast<std::size_t>(currentLevelIndex);
    // Scenes skipped over are filled with 0: with a list of just 3, winning index 2 with 2 stars
    // gives 3, 0, 2.
    if (levelStars.size() <= index) levelStars.resize(index + 1, 0);
    levelStars[index] = std::max(levelStars[index], stars);
}

namespace {

// A save from another build may name scenes that are gone or have moved: the scene name wins
// over the index, and what names no scene falls back to the first level scene. A level number
// that no player reaches (below 1, or beyond a lifetime of wins) becomes the number of the
// saved scene's level: its place in the list on the first pass, past the list in looped order.
GameManager::SaveData Checked(GameManager::SaveData saved, const Engine::SceneManager& scenes) {
    constexpr int highestReachableLevel = 100'000;
    const int count = scenes.SceneCount();
    // With an empty scene list there is nothing to compare with, so name and indices stay as saved
    // and only stars and level number are checked below.
    if (count > 0) {
        const int named = scenes.IndexOfScene(saved.currentSceneName);
        if (named >= 0) {
            if (named != saved.currentLevelIndex) {
                Engine::Log::Warning("Saved scene \"{}\" is at index {}, not {}", saved.currentSceneName, named,
                                     saved.currentLevelIndex);
                saved.currentLevelIndex = named;
            }
        } else if (saved.currentLevelIndex >= 0 && saved.currentLevelIndex < count) {
            Engine::Log::Warning("Saved scene \"{}\" is not in the scene list; using index {}", saved.currentSceneName,
                                 saved.currentLevelIndex);
            // The range test above guarantees a name at this index, which the dereference relies
            // on.
            saved.currentSceneName = *scenes.SceneNameAt(saved.currentLevelIndex);
        } else {
            Engine::Log::Warning("Saved scene \"{}\" (index {}) is not in the scene list; using the first scene",
                                 saved.currentSceneName, saved.currentLevelIndex);
            saved.currentLevelIndex = 0;
            saved.currentSceneName = *scenes.SceneNameAt(0);
        }
        if (saved.previousLevelIndex < 0 || saved.previousLevelIndex >= count) saved.previousLevelIndex = 0;
        // Stars of scenes this build does not have are dropped; a count no level gives is no star.
        if (static_cast<int>(saved.levelStars.size()) > count) saved.levelStars.resize(static_cast<std::size_t>(count));
    }
    for (int& stars : saved.levelStars) {
        if (stars < 0 || stars > GameManager::MaxStars) stars = 0;
    }
    if (saved.currentLevel < 1 || saved.currentLevel > highestReachableLevel) {
        // Uses the index as corrected above, so this step has to come after the scene check. With
        // 10 scenes and index 3 the level becomes 4, or 11 in looped order.
        const int sceneLevel = count == 0 ? 1 : saved.loopedOrder ? count + 1 : saved.currentLevelIndex + 1;
        Engine::Log::Warning("Saved level {} is outside 1..{}; set to {} from the saved scene \"{}\"",
                             saved.currentLevel, highestReachableLevel, sceneLevel, saved.currentSceneName);
        saved.currentLevel = sceneLevel;
    }
    return saved;
}

}  // namespace

void GameManager::RestoreState(const SaveData& saved) {
    const SaveData checked = Checked(saved, GetWorld().Scenes());
    SetCurrentLevel(checked.currentLevel);
    currentSceneName = checked.currentSceneName;
    currentLevelIndex = checked.currentLevelIndex;
    previousLevelIndex = checked.previousLevelIndex;
    loopedOrder = checked.loopedOrder;
    showedSecondLevelTutorial = checked.showedSecondLevelTutorial;
    levelStars = checked.levelStars;
    // Comes last, since the load starts from the name just taken over. When the saved scene is
    // already open nothing is loaded, so the state stays and OnLevelLoaded is not raised.
    if (currentSceneName != GetWorld().Scenes().ActiveSceneName()) StartRoutine(LoadLevel(currentSceneName));
}

Engine::Nrbf::Value GameManager::CaptureBoxedState() const {
    return SaveLoad::GameManagerRecord::From(CaptureState());
}

void GameManager::RestoreBoxedState(const Engine::Nrbf::Value& state) {
    // Goes through RestoreState, so a record from a save file gets the same checks as a plain
    // copy.
    RestoreState(SaveLoad::GameManagerRecord::To(state));
}

}  // namespace Core
