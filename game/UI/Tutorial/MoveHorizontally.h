#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace UI::Tutorial {

// Slides its element sideways to endX and back, for ever.
// The motion starts when the element is first active and runs while it exists.
class MoveHorizontally : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Tutorial.MoveHorizontally")

public:
    void VisitFields(Engine::FieldVisitor& v) override {
        v("endX", endX, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
        v("fingerMoveDuration", fingerMoveDuration, Engine::Seconds);
    }

protected:
    void OnCreated() override;

private:
    float endX = 0.0f;
    float fingerMoveDuration = 1.0f;
};

}  // namespace UI::Tutorial
