#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

enum class FontStyle { Regular, Bold };

// One character of the atlas, measured at the baked size: the quad relative to the pen on
// the baseline (y downwards) and how far the pen moves on.
struct GlyphInfo {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    UiRect uv;
    float advance = 0.0f;
};

// DejaVu Sans and DejaVu Sans Bold, Latin-1, baked once with stb_truetype into an atlas of
// the glyphs' coverage, one byte a pixel, drawn as white with that alpha.
class FontAtlas {
public:
    static constexpr float kBakedSize = 48.0f;  // em size in pixels
    static constexpr int kAtlasSize = 1024;
    static constexpr char32_t kFirst = 32;
    static constexpr char32_t kLast = 255;

    static const FontAtlas& Instance();
    // Frees the process atlas's pixels once its texture is uploaded for good; Bitmap() is
    // empty from then on, while the glyph measures stay.
    static void ReleaseInstancePixels();

    // Without a font file the atlas is empty and text draws nothing; Error() says why.
    bool Loaded() const { return loaded_; }
    const std::string& Error() const { return error_; }

    // The glyph, or '?' for characters outside the atlas.
    const GlyphInfo& Glyph(FontStyle style, char32_t c) const;
    float Ascent(FontStyle style) const { return faces_[Index(style)].ascent; }
    float Descent(FontStyle style) const { return faces_[Index(style)].descent; }  // negative
    float LineHeight(FontStyle style) const;
    const UiAlphaBitmap& Bitmap() const { return bitmap_; }

    FontAtlas(const std::string& regularPath, const std::string& boldPath);

private:
    struct Face {
        std::vector<GlyphInfo> glyphs;  // kFirst..kLast
        float ascent = 0, descent = 0, lineGap = 0;
    };
    static int Index(FontStyle style) { return style == FontStyle::Bold ? 1 : 0; }

    std::array<Face, 2> faces_;
    UiAlphaBitmap bitmap_;
    bool loaded_ = false;
    std::string error_;
};

}  // namespace Engine
