#include "game/UI/Popups/CustomPopup.h"

#include "engine/scene/World.h"
#include "game/Core/GameManager.h"

namespace UI::Popups {

SIEGEDROP_REGISTER_COMPONENT(CustomPopup);

void CustomPopup::OnCreated() {
    auto& game = ::Core::GameManager::Instance();
    // The state is stored before its event is raised: a screen created during that event
    // records the state it was opened for and does not hear that same event.
    initialState = game.State();
    subscription = game.SubscribeToStateChange(this, [this](::Core::GameState state) { OnStateChange(state); });
    subscribed = true;
}

void CustomPopup::OnStateChange(::Core::GameState state) {
    if (state == initialState) return;
    ::Core::GameManager::Instance().UnsubscribeToStateChange(subscription);
    subscribed = false;
    Object().SetActive(false);
}

void CustomPopup::OnDestroyed() {
    if (!subscribed || !Engine::World::HasCurrent()) return;
    subscribed = false;
    ::Core::GameManager::Instance().UnsubscribeToStateChange(subscription);
}

}  // namespace UI::Popups
