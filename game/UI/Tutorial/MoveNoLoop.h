#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace UI::Tutorial {

// Glides its element once to (endX, endY) at depth 0 and leaves it there.
// The motion starts when the element is first active and runs while it exists.
class MoveNoLoop : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Tutorial.MoveNoLoop")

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
