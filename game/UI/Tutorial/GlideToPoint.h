#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tween.h"

namespace UI::Tutorial {

// The shared part of the tutorial's gliding elements: where the element glides to, at depth
// 0, and how long one glide takes. The glide starts when the element is first active and
// runs while it exists.
class GlideToPoint : public Engine::Component {
public:
    void VisitFields(Engine::FieldVisitor& v) override {
        v("endX", endX, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
        v("endY", endY, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
        v("fingerMoveDuration", fingerMoveDuration, Engine::Seconds);
    }

protected:
    // A linear glide from where the element stands to (endX, endY, 0), linked to the element.
    Engine::Tween StartGlide();

private:
    float endX = 0.0f;
    float endY = 0.0f;
    float fingerMoveDuration = 1.0f;
};

}  // namespace UI::Tutorial
