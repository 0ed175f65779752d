#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace UI::LoadingScreen {

// One picture of the loading screen and the tip shown under it.
class IconTipData : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.LoadingScreen.IconTipData")

public:
    const std::string& TipText() const { return tipText; }

    void VisitFields(Engine::FieldVisitor& v) override { v("tipText", tipText); }

private:
    std::string tipText;
};

}  // namespace UI::LoadingScreen
