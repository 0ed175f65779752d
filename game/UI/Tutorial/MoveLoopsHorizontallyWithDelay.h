#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace UI::Tutorial {

// Slides its element sideways to endX, rests there and slides back without resting at the start.
// The motion starts when the element is first active and runs while it exists.
class MoveLoopsHorizontallyWithDelay : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Tutorial.MoveLoopsHorizontallyWithDelay")

public:
    void VisitFields(Engine::FieldVisitor& v) override {
        v("endX", endX, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
        v("fingerMoveDuration", fingerMoveDuration, Engine::Seconds);
        v("delay", delay, Engine::Seconds);
    }

protected:
    void OnCreated() override;

private:
    float endX = 0.0f;
    float fingerMoveDuration = 1.0f;
    float delay = 0.0f;
};

}  // namespace UI::Tutorial
