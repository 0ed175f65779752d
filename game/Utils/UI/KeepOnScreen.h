#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Utils::UI {

// Keeps a label that is wider than the part it names inside the screen's width: centred on
// its part where there is room, moved sideways just enough where the part sits near an edge
// (the name of the first unit card, "FLAMETHROWER", over the card at the screen's left).
class KeepOnScreen : public Engine::Component {
    SIEGEDROP_COMPONENT("Utils.UI.KeepOnScreen")

public:
    // Places the element again for the screen as it is now (each frame does it too).
    void Apply();

    void VisitFields(Engine::FieldVisitor& v) override { v("margin", margin, Engine::Between(0, 500)); }

protected:
    void OnCreated() override;
    void OnLateUpdate() override { Apply(); }

private:
    float margin = 16.0f;  // canvas units kept free at either edge
    float placedX = 0.0f;  // where the template puts it
};

}  // namespace Utils::UI
