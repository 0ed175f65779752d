/*
 * Turns a label's string into textured rectangles in the draw list. Layout scales the font size
 * from canvas units to pixels and leaves the placing to TextLayout. Populate runs it once and
 * reuses the quads for shadow, outline and letters.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/TextLayout.h"

namespace Engine {

SIEGEDROP_REGISTER_COMPONENT(Text);

TextLayout::Result Text::Layout(const UiRect& screenRect, float pixelsPerUnit, std::string_view words) const {
    TextLayout::Settings settings;
    settings.style = bold ? FontStyle::Bold : FontStyle::Regular;
    settings.pixelSize = fontSize * pixelsPerUnit;
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    return TextLayout::Build(words, screenRect, settings);
}

void Text::Populate(UiDrawList& list, const UiRect& screenRect, float pixelsPerUnit) const {
    const glm::u8vec4 colour = ToColor8(DrawColor());
    if (text.empty() || colour.w == 0) return;
    const auto quads = Layout(screenRect, pixelsPerUnit).quads;
    // Behind the letters: the shadow first, then the outline as copies offset all round.
    const float alpha = DrawColor().w;
    // The copy's alpha is multiplied by the label's, so a fading label takes its shadow and
    // outline with it: 0.5 times an outline alpha of 0.85 gives 0.425.
    auto addCopy = [&](glm::vec2 offset, glm::vec4 copyColour) {
        copyColour.w *= alpha;
        const glm::u8vec4 c = ToColor8(copyColour);
        if (c.w == 0) return;
        for (const auto& quad : quads) {
            list.AddRect(UiTextureKey::Font, {quad.position.min + offset, quad.position.max + offset}, quad.uv, c);
        }
    };
    if (shadowOffset != glm::vec2(0.0f)) addCopy(shadowOffset * pixelsPerUnit, shadowColor);
    if (outlineWidth > 0.0f) {
        const float w = outlineWidth * pixelsPerUnit;
        constexpr int directions = 8;
        for (int i = 0; i < directions; ++i) {
            // Steps of 45 degrees: i = 2 is 90 degrees, which with y running down puts the copy w
            // pixels below the letters.
            const float angle = 6.2831853f * static_cast<float>(i) / directions;
            addCopy(glm::vec2(std::cos(angle), std::sin(angle)) * w, outlineColor);
        }
    }
    for (const auto& quad : quads) list.AddRect(UiTextureKey::Font, quad.position, quad.uv, colour);
}

}  // namespace Engine
