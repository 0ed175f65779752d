#include "engine/ui/UiRenderSubmitter.h"

#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawListBuilder.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine {

UiRenderSubmitter::~UiRenderSubmitter() {
    for (const auto& [key, id] : textures_) {
        if (id != 0) renderer_.DestroyTexture(id);
    }
}

std::uint32_t UiRenderSubmitter::TextureFor(UiTextureKey key) {
    if (key == UiTextureKey::White) return 0;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    const UiBitmap* bitmap = UiTextureBitmap(key);
    std::uint32_t id = 0;
    if (bitmap && bitmap->width > 0) id = renderer_.UploadTexture(bitmap->width, bitmap->height, bitmap->rgba);
    textures_.emplace(key, id);
    if (id != 0 && pixelsAfterUpload_ == PixelsAfterUpload::Free) {
        ReleaseUiTexturePixels(key);
#if defined(__GLIBC__)
        // The atlases are megabytes each: hand their pages back rather than keep them in
        // the allocator for the rest of the run.
        malloc_trim(0);
#endif
    }
    return id;
}

void UiRenderSubmitter::Draw(World& world) {
    list_.Clear();
    UiDrawListBuilder::Build(world, list_);
    Submit(list_);
}

void UiRenderSubmitter::Submit(const UiDrawList& list) {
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
