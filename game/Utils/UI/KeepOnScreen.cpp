/*
 * Shifts an element sideways until its canvas rectangle lies within the screen's width less a
 * margin. The x recorded at creation is the base of each pass, so shifts never add up.
 */
#include "game/Utils/UI/KeepOnScreen.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Utils::UI {

SIEGEDROP_REGISTER_COMPONENT(KeepOnScreen);

void KeepOnScreen::OnCreated() {
    if (auto* rect = Object().GetComponent<Engine::RectTransform>()) placedX = rect->anchoredPosition.x;
}

void KeepOnScreen::Apply() {
    auto* rect = Object().GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(Object());
    if (!rect || !canvas) return;
    // Must come before measuring, or the last shift would be measured too.
    rect->anchoredPosition.x = placedX;
    const auto placement = Engine::RectTransform::PlacementOf(Object());
    const Engine::UiRect shown = placement.CanvasRect();
    const Engine::UiRect screen = canvas->CanvasRect();
    const float unitsPerOwnUnit = placement.toCanvas.scale.x;
    // An element too wide for both margins stays at its placed x.
    if (unitsPerOwnUnit <= 0.0f || shown.Width() > screen.Width() - 2.0f * margin) return;
    float shift = 0.0f;
    if (shown.min.x < screen.min.x + margin) shift = screen.min.x + margin - shown.min.x;
    if (shown.max.x > screen.max.x - margin) shift = screen.max.x - margin - shown.max.x;
    // The shift is in canvas units: 10 at scale 2 moves the anchor by 5.
    rect->anchoredPosition.x = placedX + shift / unitsPerOwnUnit;
}

}  // namespace Utils::UI
