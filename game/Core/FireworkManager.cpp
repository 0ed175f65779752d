/*
 * Switches the firework effects off at creation, listens for state changes from start on, and on a
 * win plays them in list order from a routine.
 */
#include "game/Core/FireworkManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"

namespace Core {

SIEGEDROP_REGISTER_COMPONENT(FireworkManager);

void FireworkManager::OnCreated() {
    for (const auto& firework : fireworks) {
        if (firework) firework->Object().SetActive(false);
    }
}

void FireworkManager::OnStart() {
    subscription = GameManager::Instance().SubscribeToStateChange(this, [this](GameState state) { OnWin(state); });
    subscribed = true;
}

void FireworkManager::OnDestroyed() {
    // The flag is false when the object goes before its start, and then there is nothing to undo.
    // Without a current world the manager is not looked up.
    if (!subscribed || !Engine::World::HasCurrent()) return;
    subscribed = false;
    GameManager::Instance().UnsubscribeToStateChange(subscription);
}

void FireworkManager::OnWin(GameState state) {
    if (state == GameState::Win) TriggerFireworks();
}

void FireworkManager::TriggerFireworks() {
    StartRoutine(FireOneByOne());
}

Engine::Routine FireworkManager::FireOneByOne() {
    for (std::size_t i = 0; i < fireworks.size(); ++i) {
        if (Engine::ParticleEffect* firework = fireworks[i].Get()) {
            firework->Object().SetActive(true);
            firework->Play();
        }
        // Empty slots wait too, so entry 3 starts about 1.2 seconds in at the default delay.
        co_await Engine::WaitForSeconds(triggerDelay);
    }
}

}  // namespace Core
