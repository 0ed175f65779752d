#include "engine/ui/UiTexture.h"

#include "engine/ui/FontAtlas.h"
#include "engine/ui/SpriteLibrary.h"

namespace Engine {

const UiBitmap* UiTextureBitmap(UiTextureKey key) {
    switch (key) {
    case UiTextureKey::Font:
        return FontAtlas::Instance().Bitmap().rgba.empty() ? nullptr : &FontAtlas::Instance().Bitmap();
    case UiTextureKey::White: return nullptr;
    default: return SpriteLibrary::Instance().Bitmap(key);
    }
}

void ReleaseUiTexturePixels(UiTextureKey key) {
    switch (key) {
    case UiTextureKey::Font: FontAtlas::ReleaseInstancePixels(); break;
    case UiTextureKey::White: break;
    default: SpriteLibrary::Instance().ReleasePixels(key);
    }
}

}  // namespace Engine
