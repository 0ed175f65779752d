#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/PrefabStorage.h"

namespace UI {

// The reward panel of the start screen: the unit type just acquired, its name and its icon.
// Each time it shows, the icon grows in while it makes one full turn, then the glow behind
// it starts to pulse. It stays until its claim button is pressed.
class UnitAcquiredUI : public Engine::Component {
    SIEGEDROP_COMPONENT("UI.UnitAcquiredUI")

public:
    static constexpr float GlowPulseScale = 0.9f;
    static constexpr float GlowPulseDuration = 1.4f;

    // Shows the unit's display name and icon.
    void Initialize(const ::Core::UnitTemplate& unit);
    // The claim button: hides the panel.
    void Claim();

    Engine::Button* ClaimButton() const { return claimButton.Get(); }

    void VisitFields(Engine::FieldVisitor& v) override {
        v("unitNameText", unitNameText);
        v("unitIcon", unitIcon);
        v("iconGlow", iconGlow);
        v("unitIconScaleDuration", unitIconScaleDuration, Engine::Seconds);
        v("claimButton", claimButton);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine RotateIcon(float duration);
    void StartGlowPulse();

    Engine::Ref<Engine::Text> unitNameText;
    Engine::Ref<Engine::Image> unitIcon;
    Engine::Ref<Engine::Image> iconGlow;
    float unitIconScaleDuration = 1.3f;
    Engine::Ref<Engine::Button> claimButton;

    glm::quat iconRestRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 glowRestScale{1.0f};
    Engine::Tween iconScaleTween;
    Engine::Tween glowPulse;
};

}  // namespace UI
