#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/UI/Map/CampaignMapPopup.h"

namespace UI::Map {

// The start screen's map button: opens the campaign map, once at a time.
class CampaignMapButtonUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Map.CampaignMapButtonUI")

public:
    void OpenMap();

    void VisitFields(Engine::FieldVisitor& v) override { v("button", button); }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<CampaignMapPopup> opened;
    bool opening = false;
};

}  // namespace UI::Map
