#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace Engine {

// Places the characters of a label in a rect: lines break at '\n' and, when wrapping, at
// spaces before a word that would pass the right edge (a word longer than the line stays
// whole). Lines are aligned in the rect by the anchor. Sizes are in pixels.
class TextLayout {
public:
    struct Settings {
        FontStyle style = FontStyle::Regular;
        float pixelSize = 32.0f;  // em size
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1.0f;
    };
    struct Quad {
        UiRect position;
        UiRect uv;
    };
    struct Result {
        std::vector<Quad> quads;
        std::vector<std::u32string> lines;
        glm::vec2 size{0.0f};  // of the text block
    };

    static Result Build(std::string_view utf8, const UiRect& rect, const Settings& settings,
                        const FontAtlas& font = FontAtlas::Instance());
    // Latin-1 is all the atlas has; invalid bytes become '?'.
    static std::u32string DecodeUtf8(std::string_view text);
};

}  // namespace Engine
