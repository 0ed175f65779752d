#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/PressGuard.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(Button);

void Button::OnCreated() {
    if (!targetGraphic) targetGraphic.Reset(Object().GetComponent<Graphic>());
    ApplyTint();
}

void Button::OnEnabled() {
    shownFrame_ = GetWorld().GetTime().frameCount;
}

void Button::OnDisabled() {
    pressed_ = false;
    fingerOver_ = false;
    ApplyTint();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
    ApplyTint();
}

bool Button::TakesPresses() const {
    return interactable_ && IsActiveAndEnabled() && !PressGuard::HoldsBack(Object());
}

void Button::Click() {
    if (interactable_ && IsActiveAndEnabled()) onClick.Raise();
}

void Button::OnPointerDown(PointerEventData&) {
    // Shown in the frame that reads the press, it had not been drawn: no finger meant it.
    pressed_ = TakesPresses() && GetWorld().GetTime().frameCount > shownFrame_;
    fingerOver_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    // The click, if any, comes after this and asks whether the press was taken.
    pressTaken_ = pressed_;
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (pressTaken_) Click();
    pressTaken_ = false;
}

void Button::OnPointerEnter(PointerEventData&) {
    fingerOver_ = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    fingerOver_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    if (Graphic* graphic = targetGraphic.Get()) {
        graphic->tint = !interactable_ ? disabledColor : IsPressed() ? pressedColor : normalColor;
    }
}

}  // namespace Engine
