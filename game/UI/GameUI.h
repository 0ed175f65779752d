#pragma once

#include <functional>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "game/Core/GameState.h"
#include "game/SaveLoad/ICloseAllUI.h"
#include "game/UI/Popups/CustomPopup.h"

namespace UI {

// Shows the screen of each game state: the level scene places the state screens inactive
// and this activates the one of the new state (each screen hides itself later). It also
// opens popups by class and remembers the last one, which the save closes when the app quits.
class GameUI : public Engine::Component, public SaveLoad::ICloseAllUI {
    SIEGEDROP_COMPONENT("UI.GameUI")

public:
    // Seconds per unit of change of every money count-up (at most 2.5 s in all).
    static constexpr float DEFAULT_TEXT_ANIMATION_SPEED = 0.0045f;

    template <class T>
    void OpenPopup(bool darkenBackground, std::function<void(T&)> onOpened = {}, std::function<void()> onFailed = {}) {
        Engine::Ref<GameUI> self(this);
        PopupSystem::BasePopup::OpenPopupAsync<T>(
            [self, onOpened](T& popup) {
                if (GameUI* ui = self.Get()) ui->lastOpened.Reset(&popup);
                if (onOpened) onOpened(popup);
            },
            darkenBackground, std::move(onFailed));
    }
    PopupSystem::BasePopup* LastOpened() const { return lastOpened.Get(); }

    // Closes the popup opened last through OpenPopup, if it still exists.
    void CloseAllUI() override;

    // The screen placed for a state; nullptr for None and Loading.
    Popups::CustomPopup* ScreenFor(::Core::GameState state) const;

    // The state screens placed in the level scene.
    struct ScreenTable {
        Engine::Ref<Popups::CustomPopup> startPopup;
        Engine::Ref<Popups::CustomPopup> gamePopup;
        Engine::Ref<Popups::CustomPopup> losePopup;
        Engine::Ref<Popups::CustomPopup> winPopup;
        Engine::Ref<Popups::CustomPopup> firstTutorialStartPopup;
        Engine::Ref<Popups::CustomPopup> firstTutorialGamePopup;
        Engine::Ref<Popups::CustomPopup> secondTutorialStartPopup;
    };
    void SetScreens(ScreenTable table) { screens = std::move(table); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("startPopup", screens.startPopup);
        v("gamePopup", screens.gamePopup);
        v("losePopup", screens.losePopup);
        v("winPopup", screens.winPopup);
        v("firstTutorialStartPopup", screens.firstTutorialStartPopup);
        v("firstTutorialGamePopup", screens.firstTutorialGamePopup);
        v("secondTutorialStartPopup", screens.secondTutorialStartPopup);
    }

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    void OnStateChanged(::Core::GameState state);

    ScreenTable screens;
    Engine::Ref<PopupSystem::BasePopup> lastOpened;
    bool listening = false;
};

}  // namespace UI
