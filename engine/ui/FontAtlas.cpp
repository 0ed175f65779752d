/*
 * Bakes two font files into one shared coverage bitmap and records each glyph's quad, texture
 * rectangle and advance. The constructor reads and checks both files before it packs anything and
 * sets loaded_ last, so an early return leaves both faces without glyphs. Lookups then read only
 * those tables, which is why the pixels can be released on their own.
 */
#include "engine/ui/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"
#include "engine/scene/Template.h"

namespace Engine {

namespace {

// The game's own copy under assets/fonts when there is one, else the system's DejaVu.
std::string FindFont(const std::string& file) {
    // With an error code, a failed lookup counts as a missing file instead of throwing.
    std::error_code ec;
    const std::filesystem::path own = Assets::Resolve("fonts/" + file);
    if (std::filesystem::exists(own, ec)) return own.string();
    return "/usr/share/fonts/truetype/dejavu/" + file;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

namespace {
FontAtlas& SharedAtlas() {
    static FontAtlas atlas(FindFont("DejaVuSans.ttf"), FindFont("DejaVuSans-Bold.ttf"));
    return atlas;
}
}  // namespace

const FontAtlas& FontAtlas::Instance() {
    return SharedAtlas();
}

void FontAtlas::ReleaseInstancePixels() {
    SharedAtlas().bitmap_ = UiAlphaBitmap{};
}

FontAtlas::FontAtlas(const std::string& regularPath, const std::string& boldPath) {
    constexpr int count = int(kLast - kFirst + 1);
    const std::string paths[2] = {regularPath, boldPath};
    // stb_truetype points into these bytes without copying them, so they must outlive the packing
    // below.
    std::vector<unsigned char> data[2];
    for (int i = 0; i < 2; ++i) {
        data[i] = ReadFile(paths[i]);
        stbtt_fontinfo info;
        if (data[i].empty() || !stbtt_InitFont(&info, data[i].data(), stbtt_GetFontOffsetForIndex(data[i].data(), 0))) {
            error_ = "cannot read the font " + paths[i];
            Log::Error("{}: text will not be drawn", error_);
            return;
        }
        int ascent, descent, lineGap;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakedSize);
        faces_[i].ascent = float(ascent) * scale;
        faces_[i].descent = float(descent) * scale;
        faces_[i].lineGap = float(lineGap) * scale;
    }

    std::vector<unsigned char> alpha(std::size_t(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; the 2 pixels of padding keep filtered sampling from
    // picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        error_ = "cannot start packing the font atlas";
        return;
    }
    std::vector<stbtt_packedchar> packed[2];
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        packed[i].resize(count);
        // STBTT_POINT_SIZE scales by the em, matching the metrics above. The call stands before
        // "&& ok" so that bold is still packed when regular did not fit.
        ok = stbtt_PackFontRange(&pack, data[i].data(), 0, STBTT_POINT_SIZE(kBakedSize), int(kFirst), count,
                                 packed[i].data()) != 0 &&
             ok;
    }
    stbtt_PackEnd(&pack);
    if (!ok) Log::Warning("the font atlas is full: some characters will be missing");

    bitmap_.width = kAtlasSize;
    bitmap_.height = kAtlasSize;
    bitmap_.alpha = std::move(alpha);
    for (int i = 0; i < 2; ++i) {
        faces_[i].glyphs.resize(count);
        for (int c = 0; c < count; ++c) {
            const stbtt_packedchar& q = packed[i][c];
            GlyphInfo& g = faces_[i].glyphs[c];
            g.min = {q.xoff, q.yoff};
            g.max = {q.xoff2, q.yoff2};
            g.uv = {glm::vec2(q.x0, q.y0) / float(kAtlasSize), glm::vec2(q.x1, q.y1) / float(kAtlasSize)};
            g.advance = q.xadvance;
        }
    }
    loaded_ = true;
}

const GlyphInfo& FontAtlas::Glyph(FontStyle style, char32_t c) const {
    static const GlyphInfo none;
    const Face& face = faces_[Index(style)];
    if (face.glyphs.empty()) return none;
    // '?' lies inside the baked range, so the index below stays valid: 'A' (65) reads entry 33.
    if (c < kFirst || c > kLast) c = U'?';
    return face.glyphs[c - kFirst];
}

float FontAtlas::LineHeight(FontStyle style) const {
    // Descent is negative, so subtracting it adds depth: 40 - (-10) + 2 = 52.
    const Face& face = faces_[Index(style)];
    return face.ascent - face.descent + face.lineGap;
}

}  // namespace Engine
