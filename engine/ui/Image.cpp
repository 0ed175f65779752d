#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/ImageMesh.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(Image);

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Populate(UiDrawList& list, const UiRect& screenRect, float pixelsPerUnit) const {
    const Sprite* shown = sprite.Get();
    const UiTextureKey texture = shown ? shown->texture : UiTextureKey::White;
    const UiRect uv = shown ? shown->uv : UiRect{{0, 0}, {1, 1}};
    const glm::u8vec4 colour = ToColor8(DrawColor());
    if (colour.w == 0) return;

    UiRect rect = screenRect;
    if (preserveAspect && shown && shown->pixelSize.x > 0 && shown->pixelSize.y > 0) {
        rect = ImageMesh::FitAspect(rect, shown->pixelSize.x / shown->pixelSize.y);
    }
    switch (type) {
        case ImageType::Simple:
            list.AddRect(texture, rect, uv, colour);
            break;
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
}

}  // namespace Engine
