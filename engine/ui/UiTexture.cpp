#include "engine/ui/UiTexture.h"

#include "engine/ui/FontAtlas.h"
#include "engine/ui/SpriteLibrary.h"

namespace Engine {

const UiBitmap* UiTextureBitmap(UiTextureKey key) {
    switch (key) {
        case UiTextureKey::Sprites:
            return &SpriteLibrary::Instance().Atlas();
        case UiTextureKey::Font:
            return &FontAtlas::Instance().Bitmap();
        case UiTextureKey::White:
            break;
    }
    return nullptr;
}

}  // namespace Engine
