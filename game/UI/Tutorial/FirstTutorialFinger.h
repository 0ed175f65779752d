#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteName.h"

namespace UI::Tutorial {

// The finger of the spawn hint: pressed, it slides from where it was placed to endX while
// the trail behind it fills, lifts, rests, and slides back the same way, for as long as the
// hint shows. Each slide fills the trail from the side the finger starts from.
class FirstTutorialFinger : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.Tutorial.FirstTutorialFinger")

public:
    bool InInitialPosition() const { return inInitialPosition; }
    float InitialLocalX() const { return initialLocalX; }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("fingerDefault", fingerDefault);
        v("fingerClicked", fingerClicked);
        v("fingerImage", fingerImage);
        v("endX", endX, Engine::Between(-Engine::MaxSize, Engine::MaxSize));
        v("moveDuration", moveDuration, Engine::Seconds);
        v("delay", delay, Engine::Seconds);
        v("fillImage", fillImage);
    }

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    Engine::Routine MoveFingerCoroutine();
    void ShowPicture(const Engine::SpriteName& picture);

    Engine::SpriteName fingerDefault;
    Engine::SpriteName fingerClicked;
    Engine::Ref<Engine::Image> fingerImage;
    float endX = 0.0f;
    float moveDuration = 1.0f;
    float delay = 0.5f;
    Engine::Ref<Engine::Image> fillImage;
    float initialLocalX = 0.0f;
    bool inInitialPosition = true;
};

}  // namespace UI::Tutorial
