/*
 * Decodes a label, breaks it into lines and places one quad per visible glyph. Build measures with
 * the same scaled advances it later moves the pen by, so line breaks, alignment and glyph
 * positions agree.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace Engine {

std::u32string TextLayout::DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length; 0 marks a byte that cannot start a sequence.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for two bytes 0x7F >> 2 is 0x1F, so C3 A9
        // becomes 0xE9.
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid ? code : U'?');
        // After a bad sequence only one byte is skipped, so C3 41 yields '?' and then 'A'.
        i += valid ? length : 1;
    }
    return out;
}

TextLayout::Result TextLayout::Build(std::string_view utf8, const UiRect& rect, const Settings& settings,
                                     const FontAtlas& font) {
    Result result;
    if (!font.Loaded() || settings.pixelSize <= 0) return result;
    const float scale = settings.pixelSize / FontAtlas::kBakedSize;
    auto advance = [&](char32_t c) { return font.Glyph(settings.style, c).advance * scale; };
    auto widthOf = [&](const std::u32string& s) {
        float w = 0;
        for (char32_t c : s) w += advance(c);
        return w;
    };

    // Break into lines.
    const std::u32string text = DecodeUtf8(utf8);
    const float maxWidth = rect.Width();
    std::u32string line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        // The 0.01 absorbs rounding, so text that exactly fills the rect does not wrap.
        if (settings.wrap && !line.empty() && widthOf(line) + widthOf(word) > maxWidth + 0.01f) {
            while (!line.empty() && line.back() == U' ') line.pop_back();
            result.lines.push_back(line);
            line.clear();
            while (!word.empty() && word.front() == U' ') word.erase(word.begin());
        }
        line += word;
        word.clear();
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flushWord();
            result.lines.push_back(line);
            line.clear();
        } else if (c == U' ') {
            flushWord();
            word.push_back(c);  // a space starts the next word, so it is dropped at a break
        } else {
            word.push_back(c);
        }
    }
    flushWord();
    // Pushed even when empty, so there is at least one line and size() - 1 below cannot wrap
    // around.
    result.lines.push_back(line);

    // Place them.
    const float lineHeight = font.LineHeight(settings.style) * scale * settings.lineSpacing;
    const float ascent = font.Ascent(settings.style) * scale;
    const float descent = font.Descent(settings.style) * scale;
    // Line spacing counts only between baselines: three lines take two line heights plus one
    // ascent and descent.
    const float blockHeight = lineHeight * float(result.lines.size() - 1) + (ascent - descent);
    float blockWidth = 0;
    for (const auto& l : result.lines) blockWidth = std::max(blockWidth, widthOf(l));
    result.size = {blockWidth, blockHeight};

    const glm::vec2 anchor = AnchorPoint(settings.alignment);
    // The anchor shares out the free height: a 40-pixel block centred in 100 starts 30 down. A
    // block taller than the rect makes it negative, so centred text overflows equally at both
    // ends.
    float baseline = rect.min.y + (rect.Height() - blockHeight) * anchor.y + ascent;
    for (const auto& l : result.lines) {
        float pen = rect.min.x + (rect.Width() - widthOf(l)) * anchor.x;
        for (char32_t c : l) {
            const GlyphInfo& g = font.Glyph(settings.style, c);
            // Glyphs without an area, such as a space, add no quad but still advance the pen.
            if (g.max.x > g.min.x && g.max.y > g.min.y) {
                const glm::vec2 origin(pen, baseline);
                result.quads.push_back({{origin + g.min * scale, origin + g.max * scale}, g.uv});
            }
            pen += g.advance * scale;
        }
        baseline += lineHeight;
    }
    return result;
}

}  // namespace Engine
