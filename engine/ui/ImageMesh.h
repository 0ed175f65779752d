#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

// The triangles of an image's kinds, in screen pixels.
class ImageMesh {
public:
    // The largest rect of the given width/height ratio centred in rect.
    static UiRect FitAspect(const UiRect& rect, float aspect);
    // Nine pieces: corners keep the sprite's border size, edges and middle stretch.
    static void Sliced(UiDrawList& list, UiTextureKey texture, const UiRect& rect, const UiRect& uv,
                       const Sprite& sprite, float pixelsPerUnit, glm::u8vec4 color);
    // The part of the image that fillAmount (0..1) shows, from the fill origin.
    static void Filled(UiDrawList& list, UiTextureKey texture, const UiRect& rect, const UiRect& uv, FillMethod method,
                       int origin, bool clockwise, float amount, glm::u8vec4 color);

private:
    static void Radial(UiDrawList& list, UiTextureKey texture, const UiRect& rect, const UiRect& uv, int origin,
                       bool clockwise, float amount, glm::u8vec4 color);
};

}  // namespace Engine
