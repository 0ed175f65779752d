#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteName.h"

namespace UI::Tutorial {

// A finger tapping on the spot it marks: pressed while a ripple grows and fades around it,
// then lifted for half that time, over and over. Each showing starts the cycle afresh.
class TutorialFinger : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Tutorial.TutorialFinger")

public:
    Engine::Image* Ripple() const { return circle.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("fingerDefault", fingerDefault);
        v("fingerClicked", fingerClicked);
        v("fingerImage", fingerImage);
        v("circle", circle);
        v("circleEndScale", circleEndScale, Engine::Between(0, 100));
        v("circleDisappearanceDuration", circleDisappearanceDuration, Engine::Seconds);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine TapLoop();
    void ShowPicture(const Engine::SpriteName& picture);

    Engine::SpriteName fingerDefault;
    Engine::SpriteName fingerClicked;
    Engine::Ref<Engine::Image> fingerImage;
    Engine::Ref<Engine::Image> circle;
    float circleEndScale = 1.3f;
    float circleDisappearanceDuration = 1.0f;
    Engine::Tween rippleScale;
    Engine::Tween rippleFade;
};

}  // namespace UI::Tutorial
