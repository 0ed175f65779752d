#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/RenderItems.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

class Renderer;
class World;

// Hands the interface to the renderer's overlay pass, uploading each texture (the sprite
// and font atlases, the sheets of rendered pictures) the first time it is drawn. Lives while
// the renderer (and its GL context) does.
//
//   UiRenderSubmitter ui(renderer);
//   ... each frame, between renderer.BeginFrame and EndFrame:  ui.Draw(world);
//
// The game's one submitter, which draws for as long as the process does, frees each
// texture's pixels once they are uploaded (PixelsAfterUpload::Free): the driver holds its
// own copy, and another submitter could then upload nothing for them. A sheet the library
// removes has its texture let go at the next submission.
class UiRenderSubmitter {
public:
    enum class PixelsAfterUpload { Keep, Free };

    explicit UiRenderSubmitter(Renderer& renderer, PixelsAfterUpload pixels = PixelsAfterUpload::Keep)
        : renderer_(renderer), pixelsAfterUpload_(pixels) {}
    ~UiRenderSubmitter();
    UiRenderSubmitter(const UiRenderSubmitter&) = delete;
    UiRenderSubmitter& operator=(const UiRenderSubmitter&) = delete;

    // Builds the world's draw list and submits it.
    void Draw(World& world);
    void Submit(const UiDrawList& list);
    const UiDrawList& LastDrawList() const { return list_; }
    // True while a texture is uploaded for that key.
    bool HasTexture(UiTextureKey key) const;

private:
    std::uint32_t TextureFor(UiTextureKey key);
    // Lets go of the textures of sheets that the library has removed.
    void DestroyRetiredTextures();

    Renderer& renderer_;
    PixelsAfterUpload pixelsAfterUpload_;
    std::map<UiTextureKey, std::uint32_t> textures_;
    UiDrawList list_;
    std::vector<OverlayVertex> vertices_;
    std::vector<OverlayBatch> batches_;
};

}  // namespace Engine
