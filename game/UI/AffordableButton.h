#pragma once

#include <glm/glm.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Engine {
class World;
}

namespace UI {

// A buy button that shows whether the money pays its price: when it does not, the price is in
// the theme's danger colour and the button is dimmed, yet it still takes taps, and a tap is
// answered with a short shake and the "Denied" sound rather than with nothing.
class AffordableButton : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.AffordableButton")

public:
    static constexpr const char* DeniedSound = "Denied";
    static constexpr float ShakeDuration = 0.35f;
    static constexpr float ShakeDistance = 16.0f;

    // The one on the button's object, made on first use; `price` is the label of its price.
    static AffordableButton& Of(Engine::Button& button, Engine::Text* price);

    void ShowAffordable(bool affordable);
    bool IsAffordable() const { return affordable; }
    // The answer to a tap that buys nothing.
    void Deny();
    bool IsShaking() const { return shake.IsActive(); }

    // Every denial of the running world, for the screen album: how many, and the unscaled
    // time of the last one.
    struct Denials {
        int count = 0;
        double lastTime = -1.0;
    };
    static const Denials& DenialsOf(Engine::World& world);

protected:
    void OnDisabled() override;

private:
    void StopShake();

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> price;
    bool affordable = true;
    bool remembered = false;
    glm::vec4 priceColor{1.0f};
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{1.0f};
    Engine::Tween shake;
    float restX = 0.0f;
};

}  // namespace UI
