#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace Utils::UI {

// Grows or shrinks its element to endScale: back and forth for ever when looped, once
// otherwise. It starts when the element is first active.
class ScaleChange : public Engine::Component {
    SIEGEDROP_COMPONENT("Utils.UI.ScaleChange")

public:
    void VisitFields(Engine::FieldVisitor& v) override {
        v("isLooped", isLooped);
        v("endScale", endScale, Engine::Between(0, 100));
        v("scaleChangeDuration", scaleChangeDuration, Engine::Seconds);
    }

protected:
    void OnCreated() override;

private:
    bool isLooped = true;
    float endScale = 1.0f;
    float scaleChangeDuration = 1.0f;
};

}  // namespace Utils::UI
