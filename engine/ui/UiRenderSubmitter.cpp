/*
 * Draws the interface by building its draw list, swapping the texture keys of the batches for
 * renderer ids and passing the result to the overlay pass. textures_ keeps the id found for each
 * key, so an upload is tried once per key while the key is held. Submit drops retired keys before
 * it looks any up.
 */
#include "engine/ui/UiRenderSubmitter.h"

#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawListBuilder.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

namespace {

// The atlases and sheets are megabytes each: hand their pages back rather than keep them in
// the allocator for the rest of the run.
void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

UiRenderSubmitter::~UiRenderSubmitter() {
    for (const auto& [key, id] : textures_) {
        if (id != 0) renderer_.DestroyTexture(id);
    }
}

std::uint32_t UiRenderSubmitter::TextureFor(UiTextureKey key) {
    if (key == UiTextureKey::White) return 0;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    std::uint32_t id = 0;
    if (const UiBitmap* bitmap = UiTextureBitmap(key); bitmap && bitmap->width > 0) {
        id = renderer_.UploadTexture(bitmap->width, bitmap->height, bitmap->rgba);
    } else if (const UiAlphaBitmap* alpha = UiTextureAlphaBitmap(key); alpha && alpha->width > 0) {
        id = renderer_.UploadAlphaTexture(alpha->width, alpha->height, alpha->alpha);
    }
    // An id of 0 is stored too: a key that had no pixels is not tried again and draws with the id
    // White uses.
    textures_.emplace(key, id);
    // Pixels go only after a successful upload; from then on the stored id is what later frames
    // draw with.
    if (id != 0 && pixelsAfterUpload_ == PixelsAfterUpload::Free) {
        ReleaseUiTexturePixels(key);
        TrimHeap();
    }
    return id;
}

bool UiRenderSubmitter::HasTexture(UiTextureKey key) const {
    auto it = textures_.find(key);
    return it != textures_.end() && it->second != 0;
}

void UiRenderSubmitter::DestroyRetiredTextures() {
    bool destroyed = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!UiTextureRetired(it->first)) {
            ++it;
            continue;
        }
        if (it->second != 0) renderer_.DestroyTexture(it->second);
        destroyed = destroyed || it->second != 0;
        it = textures_.erase(it);
    }
    if (destroyed) TrimHeap();
}

void UiRenderSubmitter::Draw(World& world) {
    list_.Clear();
    UiDrawListBuilder::Build(world, list_);
    Submit(list_);
}

void UiRenderSubmitter::Submit(const UiDrawList& list) {
    DestroyRetiredTextures();
    // This comes after the retired textures are let go, so a frame with nothing to draw still
    // frees them.
    if (list.batches.empty()) return;
    vertices_.resize(list.vertices.size());
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
        vertices_[i] = {list.vertices[i].position, list.vertices[i].uv, list.vertices[i].color};
    }
    batches_.clear();
    for (const UiBatch& batch : list.batches) {
        batches_.push_back({TextureFor(batch.texture), batch.firstVertex, batch.vertexCount});
    }
    renderer_.DrawOverlay(vertices_, batches_);
}

}  // namespace Engine
