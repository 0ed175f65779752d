#include "game/UI/BackKeyUI.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/Core/GameManager.h"
#include "game/UI/GameUI.h"
#include "game/UI/IBackKeyHandler.h"
#include "game/UI/Popups/ConfirmPopup.h"

namespace UI {

SIEGEDROP_REGISTER_COMPONENT(BackKeyUI);

void BackKeyUI::OnUpdate() {
    if (Engine::Input::Of(GetWorld()).GetBackKeyDown()) OnBack();
}

void BackKeyUI::OnBack() {
    // Popups are opened as the canvas's last children: the last one shown is on top.
    const auto children = GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Engine::SceneObject& object = (*it)->Object();
        if (!object.ActiveSelf() || object.IsPendingDestroy()) continue;
        auto* popup = object.GetComponent<PopupSystem::BasePopup>();
        if (!popup || dynamic_cast<Popups::CustomPopup*>(popup)) continue;
        if (auto* handler = dynamic_cast<IBackKeyHandler*>(popup)) handler->OnBackKey();
        return;  // a popup that has no answer to Back keeps it from the screen under it
    }
    const GameUI* ui = Object().GetComponent<GameUI>();
    Popups::CustomPopup* screen = ui ? ui->ScreenFor(::Core::GameManager::Instance().State()) : nullptr;
    if (!screen || !screen->Object().ActiveInHierarchy()) return;
    if (auto* handler = dynamic_cast<IBackKeyHandler*>(screen)) handler->OnBackKey();
}

void BackKeyUI::AskToQuit() {
    Engine::World* world = &Engine::World::Current();
    Popups::ConfirmPopup::Ask({"Quit the game?", "QUIT"}, [world] { Engine::Input::Of(*world).FeedQuit(); });
}

}  // namespace UI
