#pragma once

#include "engine/scene/Event.h"
#include "game/Core/GameState.h"
#include "game/UI/PopupSystem/BasePopup.h"

namespace UI::Popups {

// A screen that belongs to one game state: it is placed inactive in the level scene, and
// GameUI activates it when its state comes. On the first change to any other state it hides
// itself (it is not destroyed, and it does not show itself again).
class CustomPopup : public PopupSystem::BasePopup {
    SIEGEDROP_COMPONENT("UI.Popups.CustomPopup")

public:
    ::Core::GameState InitialState() const { return initialState; }

protected:
    // Subclasses extend it and call this first.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnStateChange(::Core::GameState state);

    ::Core::GameState initialState = ::Core::GameState::None;
    Engine::ListenerId subscription{};
    bool subscribed = false;
};

}  // namespace UI::Popups
