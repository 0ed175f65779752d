/*
 * Answers, by texture key, which pixels to upload and when a texture can go, passing the question
 * to the font atlas or the sprite library. White has no pixels here, the font has alpha bytes
 * alone, and the other keys are looked up in the library.
 */
#include "engine/ui/UiTexture.h"

#include "engine/ui/FontAtlas.h"
#include "engine/ui/SpriteLibrary.h"

namespace Engine {

const UiBitmap* UiTextureBitmap(UiTextureKey key) {
    switch (key) {
    case UiTextureKey::Font:
    case UiTextureKey::White: return nullptr;
    default: return SpriteLibrary::Instance().Bitmap(key);
    }
}

const UiAlphaBitmap* UiTextureAlphaBitmap(UiTextureKey key) {
    if (key != UiTextureKey::Font) return nullptr;
    const UiAlphaBitmap& font = FontAtlas::Instance().Bitmap();
    // An atlas without pixels gives null rather than a pointer to an empty bitmap.
    return font.alpha.empty() ? nullptr : &font;
}

void ReleaseUiTexturePixels(UiTextureKey key) {
    switch (key) {
    case UiTextureKey::Font: FontAtlas::ReleaseInstancePixels(); break;
    case UiTextureKey::White: break;
    default: SpriteLibrary::Instance().ReleasePixels(key);
    }
}

bool UiTextureRetired(UiTextureKey key) {
    // Keys below 16 are never retired, whatever the library holds.
    return key >= UiTextureKey::FirstPictureSheet && !SpriteLibrary::Instance().HoldsTexture(key);
}

}  // namespace Engine
