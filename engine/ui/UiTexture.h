#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// The textures the interface draws with. White is plain white (the renderer's texture 0);
// the sprite atlas and the font atlas are baked by the game at start-up; keys from
// FirstPictureSheet on are sheets of pictures made at run time (SpriteLibrary::AddPictures).
enum class UiTextureKey : std::uint32_t { White = 0, Sprites = 1, Font = 2, FirstPictureSheet = 16 };

// RGBA8 pixels, rows from the top, straight (not premultiplied) alpha.
struct UiBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    void Resize(int w, int h) {
        width = w;
        height = h;
        rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    }
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// One byte a pixel, rows from the top: the alpha of white (the font atlas).
struct UiAlphaBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// The pixels to upload for a texture: RGBA, or for the font its alpha alone; nullptr for
// White and for keys nothing has.
const UiBitmap* UiTextureBitmap(UiTextureKey key);
const UiAlphaBitmap* UiTextureAlphaBitmap(UiTextureKey key);
// Frees the pixels of a texture that has been uploaded for good: UiTextureBitmap gives
// nothing for it from then on.
void ReleaseUiTexturePixels(UiTextureKey key);
// True for a sheet of pictures that has been removed: its texture is drawn no more and may
// be let go.
bool UiTextureRetired(UiTextureKey key);

}  // namespace Engine
