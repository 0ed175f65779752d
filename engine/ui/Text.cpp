#include "engine/ui/Text.h"

#include "engine/ui/TextLayout.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(Text);

void Text::Populate(UiDrawList& list, const UiRect& screenRect, float pixelsPerUnit) const {
    const glm::u8vec4 colour = ToColor8(DrawColor());
    if (text.empty() || colour.w == 0) return;
    TextLayout::Settings settings;
    settings.style = bold ? FontStyle::Bold : FontStyle::Regular;
    settings.pixelSize = fontSize * pixelsPerUnit;
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    for (const auto& quad : TextLayout::Build(text, screenRect, settings).quads) {
        list.AddRect(UiTextureKey::Font, quad.position, quad.uv, colour);
    }
}

}  // namespace Engine
