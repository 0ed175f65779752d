/*
 * Turns pointer events into a pressed state, a tint and a click event. State changes end in
 * ApplyTint, which writes the colour to the target graphic.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(Button);

void Button::OnCreated() {
    if (!targetGraphic) targetGraphic.Reset(Object().GetComponent<Graphic>());
    ApplyTint();
}

void Button::OnDisabled() {
    // Otherwise a button disabled while held would come back looking pressed.
    pressed_ = false;
    ApplyTint();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
    ApplyTint();
}

void Button::Click() {
    if (interactable_ && IsActiveAndEnabled()) onClick.Raise();
}

void Button::OnPointerDown(PointerEventData&) {
    pressed_ = interactable_;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::ApplyTint() {
    if (Graphic* graphic = targetGraphic.Get()) {
        // Disabled wins over pressed, and pressed over normal.
        graphic->tint = !interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor;
    }
}

}  // namespace Engine
