#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace Engine {
class Graphic;
class Image;
class RectTransform;
}  // namespace Engine

namespace Engine::Tweens {

// Tweens of interface elements; each ends quietly when its component is destroyed.
Tween DoFade(Graphic& graphic, float alpha, float duration);
Tween DoColor(Graphic& graphic, const glm::vec4& color, float duration);
Tween DoFillAmount(Image& image, float amount, float duration);
Tween DoAnchorPos(RectTransform& rect, const glm::vec2& position, float duration);
Tween DoAnchorPosY(RectTransform& rect, float y, float duration);
Tween DoSizeDelta(RectTransform& rect, const glm::vec2& size, float duration);
Tween DoScale(RectTransform& rect, float scale, float duration);

}  // namespace Engine::Tweens
