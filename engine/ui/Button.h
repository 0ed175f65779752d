#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

// A pressable element: a click (press and release on it) raises onClick, listeners in the
// order they subscribed, while it is interactable. Its target graphic (by default the
// graphic on its own object) is tinted while pressed and while not interactable.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    SIEGEDROP_COMPONENT("Engine.UI.Button")
public:
    Event<> onClick;

    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return pressed_; }
    // Raises onClick as a click would (when interactable and active).
    void Click();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    void VisitFields(FieldVisitor& v) override {
        v("interactable", interactable_);
        v("targetGraphic", targetGraphic);
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
    }

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnLateUpdate() override { ApplyTint(); }

private:
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace Engine
