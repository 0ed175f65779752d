/*
 * Drives the game from state to state without input. Each state change reported by GameManager may
 * schedule one delayed call, which changes the state or level and so leads to the next report.
 * Level loads re-enter the chain through EnterFirstState.
 */
#include "app/ScreenlessFlow.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"
#include "game/Utils/Util.h"

namespace App {

using Core::GameManager;
using Core::GameState;

ScreenlessFlow& ScreenlessFlow::Install(Engine::World& world) {
    Engine::SceneObject& object = world.CreateObject("ScreenlessFlow");
    object.MarkSurvivesLoads();
    return object.AddComponent<ScreenlessFlow>();
}

void ScreenlessFlow::OnCreated() {
    auto& game = GameManager::Instance();
    // Subscriptions are registered with this component as owner, which is the key OnDestroyed uses
    // to remove them.
    game.OnLevelLoaded.Subscribe(this, [this] { EnterFirstState(); });
    game.OnStateChanged.Subscribe(this, [this](GameState state) {
        switch (state) {
            case GameState::Start:
            case GameState::SecondTutorialStart:
                Utils::Util::InvokeU(*this, [] { GameManager::Instance().SetState(GameState::Playing); }, PressDelay);
                break;
            // The first tutorial goes on to its own game state rather than to Playing.
            case GameState::FirstTutorialStart:
                Utils::Util::InvokeU(
                    *this, [] { GameManager::Instance().SetState(GameState::FirstTutorialGame); }, PressDelay);
                break;
            case GameState::Win:
                Utils::Util::InvokeU(*this, [] { GameManager::Instance().NextLevel(); }, EndScreenDelay);
                break;
            case GameState::Lose:
                Utils::Util::InvokeU(*this, [] { GameManager::Instance().Restart(); }, EndScreenDelay);
                break;
            // States such as Playing wait for the game itself to move on, so nothing is scheduled.
            default:
                break;
        }
    });
    // This comes after the subscriptions so that the handler above hears the state change it
    // causes. It starts the chain at once instead of waiting for the next level load.
    EnterFirstState();
}

void ScreenlessFlow::OnDestroyed() {
    // GameManager is reached only while a world is current; during teardown without one, the
    // unsubscribing is skipped.
    if (!Engine::World::HasCurrent()) return;
    auto& game = GameManager::Instance();
    game.OnLevelLoaded.UnsubscribeOwner(this);
    game.OnStateChanged.UnsubscribeOwner(this);
}

void ScreenlessFlow::EnterFirstState() { GameManager::Instance().SetInitialState(0.0f); }

}  // namespace App
