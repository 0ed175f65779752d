#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace UI::Tutorial {

// Glides its element to (endX, endY) and back, for ever; it moves at depth 0.
// The motion starts when the element is first active and runs while it exists.
class MoveLoops : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Tutorial.MoveLoops")

public:
    void VisitFields(Engine::FieldVisitor& v) override {
        v("endX", endX);
    v("endY", endY);
    v("fingerMoveDuration", fingerMoveDuration);
    }

protected:
    void OnCreated() override;

private:
    float endX = 0.0f;
float endY = 0.0f;
float fingerMoveDuration = 1.0f;
};

}  // namespace UI::Tutorial
