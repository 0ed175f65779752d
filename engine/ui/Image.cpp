#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include "engine/ui/ImageMesh.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(Image);

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(UiDrawList& list, const UiRect& screenRect, float pixelsPerUnit) const {
    const Sprite* shown = sprite.Get();
    const UiTextureKey texture = shown ? shown->texture : UiTextureKey::White;
    const UiRect uv = shown ? shown->uv : UiRect{{0, 0}, {1, 1}};
    const glm::u8vec4 colour = ToColor8(DrawColor());
    if (colour.w == 0) return;

    const std::size_t firstVertex = list.vertices.size();
    UiRect rect = screenRect;
    if (preserveAspect && shown && shown->pixelSize.x > 0 && shown->pixelSize.y > 0) {
        rect = ImageMesh::FitAspect(rect, shown->pixelSize.x / shown->pixelSize.y);
    }
    switch (type) {
    case ImageType::Simple: list.AddRect(texture, rect, uv, colour); break;
    case ImageType::Sliced:
        if (shown && shown->HasBorder()) {
            ImageMesh::Sliced(list, texture, rect, uv, *shown, pixelsPerUnit, colour);
        } else {
            list.AddRect(texture, rect, uv, colour);
        }
        break;
    case ImageType::Filled:
        ImageMesh::Filled(list, texture, rect, uv, fillMethod, fillOrigin, fillClockwise,
                          std::clamp(fillAmount, 0.0f, 1.0f), colour);
        break;
    }
    RotateAboutCentre(list, firstVertex, rect);
}

// An image turns with its object's local rotation as seen from the front: about the
// screen's normal it spins (rays), about its vertical axis it flips like a card (an icon's
// turn), drawn flat. Its children keep their own rectangles.
void Image::RotateAboutCentre(UiDrawList& list, std::size_t firstVertex, const UiRect& rect) const {
    const glm::quat rotation = Object().GetTransform().LocalRotation();
    if (rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) return;
    // Screen y runs down and the rotation's y up: flip into its frame, turn, flip back.
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec2 screenRight(right.x, -right.y);
    const glm::vec2 screenDown(-up.x, up.y);
    const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
    for (std::size_t i = firstVertex; i < list.vertices.size(); ++i) {
        const glm::vec2 d = list.vertices[i].position - centre;
        list.vertices[i].position = centre + screenRight * d.x + screenDown * d.y;
    }
}

}  // namespace Engine
