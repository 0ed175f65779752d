#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/UI/Popups/SettingsPopup.h"

namespace UI {

// A button that opens the settings popup over a darkened screen, once at a time.
class SettingsButtonUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.SettingsButtonUI")

public:
    void OpenSettings();

    void VisitFields(Engine::FieldVisitor& v) override { v("button", button); }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Popups::SettingsPopup> opened;
    bool opening = false;
};

}  // namespace UI
