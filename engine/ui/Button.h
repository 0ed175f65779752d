#pragma once

#include <cstdint>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace Engine {

// A pressable element: a click (press and release on it) raises onClick, listeners in the
// order they subscribed, while it is interactable. Its target graphic (by default the
// graphic on its own object) is tinted while pressed with the finger on it, and while not
// interactable.
//
// A press counts only on a button that was on screen before the finger came down: shown in
// an earlier frame than the one that reads the press, and under no PressGuard that is still
// settling. A press belongs to what it came down on: a screen that appears under a finger
// already down is neither pressed nor clicked by it.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
    SIEGEDROP_COMPONENT("Engine.UI.Button")
public:
    Event<> onClick;

    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // It took the finger's press and the finger is on it now: it shows pressed.
    bool IsPressed() const { return pressed_ && fingerOver_; }
    // Whether a finger coming down now would press it (once it has been drawn).
    bool TakesPresses() const;
    // Raises onClick as a click would (when interactable and active).
    void Click();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    void VisitFields(FieldVisitor& v) override {
        v("interactable", interactable_);
        v("targetGraphic", targetGraphic);
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override { ApplyTint(); }

private:
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;     // the finger that pressed it is still down
    bool fingerOver_ = false;  // the finger is on it or one of its children
    bool pressTaken_ = false;  // the press just released had been taken (the click asks)
    std::uint64_t shownFrame_ = 0;
};

}  // namespace Engine
