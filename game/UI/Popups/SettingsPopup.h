#pragma once

#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/UI/IBackKeyHandler.h"
#include "game/UI/PopupSystem/BasePopup.h"

namespace UI::Popups {

// The start screen's settings: the music and effects switches and a close button.
class SettingsPopup : public PopupSystem::BasePopup, public IBackKeyHandler {
    SIEGEDROP_COMPONENT("UI.Popups.SettingsPopup")

public:
    void VisitFields(Engine::FieldVisitor& v) override { v("closeButton", closeButton); }
    void OnBackKey() override { Close(); }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Button> closeButton;
};

}  // namespace UI::Popups
