#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
}

namespace UI {

// On every click of the button on its object: a light haptic tap and the click sound.
class ButtonClickEffect : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.ButtonClickEffect")

public:
    static constexpr const char* ClickSound = "ButtonClick";

    void OnClick();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Button> button;
};

}  // namespace UI
