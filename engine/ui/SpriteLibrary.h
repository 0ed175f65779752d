#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ShapeRasterizer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

// Every sprite of the game by name ("icon/Tank", "ui/Star"). The baked ones are vector
// shapes placed in one RGBA atlas when the library is first asked for, and drawn into it the
// first time its pixels are (a run without a window never needs them); no picture files are
// shipped. Pictures made at run time (models rendered when a GL context exists)
// join them in textures of their own, each taking the place of the baked sprite of its
// name, so that without GL every sprite still has its drawing.
//
// Used from the main thread; pictures are added between frames.
class SpriteLibrary {
public:
    static constexpr int kCellSize = 128;
    static constexpr int kAtlasSize = 1024;
    // The widest and tallest a sheet of pictures may be: the largest texture every
    // OpenGL ES 3 device takes.
    static constexpr int kMaxSheetSize = 2048;

    using Drawing = std::function<void(ShapeRasterizer&)>;

    // The library of the process, shared by every world.
    static SpriteLibrary& Instance();

    // nullptr when there is no sprite of that name.
    const Sprite* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    const UiBitmap& Atlas() const;
    // The pixels of one of the library's textures (the atlas or a sheet of pictures);
    // nullptr for any other key.
    const UiBitmap* Bitmap(UiTextureKey key) const;

    // Paints the drawings, each into a square of `cells` × `cells` cells; borders (in
    // pixels: left, top, right, bottom) for the sprites that stretch as panels.
    struct Entry {
        std::string name;
        Drawing draw;
        glm::vec4 border{0.0f};
        int cells = 1;
    };
    explicit SpriteLibrary(const std::vector<Entry>& entries);

    // A picture made at run time: rows from the top, straight alpha.
    struct Picture {
        std::string name;
        UiBitmap pixels;
    };
    // Packs the pictures into one new texture and returns its key (White when there was
    // nothing to add). A picture larger than a sheet, or without pixels, is left out.
    UiTextureKey AddPictures(const std::vector<Picture>& pictures);
    // The pictures of one sheet give their places back to the baked sprites of their names
    // (or leave, where there is none), and the sheet's pixels go: its texture may be let go.
    void RemoveSheet(UiTextureKey key);
    // Only the baked sprites again.
    void RemovePictures();
    // True for the atlas and for every sheet added and not removed, its pixels released or not.
    bool HoldsTexture(UiTextureKey key) const;
    // Frees the pixels of one of the library's textures once it is uploaded for good: its
    // sprites keep their places, but Bitmap() has nothing for that key from then on.
    void ReleasePixels(UiTextureKey key);

private:
    struct Painting {
        Drawing draw;
        glm::ivec2 corner;
        int side;
    };
    void PaintAtlas() const;

    mutable UiBitmap atlas_;
    std::vector<Painting> paintings_;
    mutable bool atlasPainted_ = false;  // or its pixels released
    std::map<std::string, Sprite, std::less<>> baked_;
    std::map<std::string, Sprite, std::less<>> sprites_;  // the baked ones with the pictures in their places
    std::map<UiTextureKey, UiBitmap> sheets_;  // the pixels not yet released
    std::set<UiTextureKey> heldSheets_;
    // Keys are never used twice, so a texture uploaded for an old sheet is never taken for a new one.
    std::uint32_t nextSheet_ = static_cast<std::uint32_t>(UiTextureKey::FirstPictureSheet);
};

}  // namespace Engine
