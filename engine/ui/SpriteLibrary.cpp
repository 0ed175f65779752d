#include "engine/ui/SpriteLibrary.h"

#include <stdexcept>

#include "engine/ui/SpriteArt.h"

namespace Engine {

const SpriteLibrary& SpriteLibrary::Instance() {
    static const SpriteLibrary library(SpriteArt::Entries());
    return library;
}

SpriteLibrary::SpriteLibrary(const std::vector<Entry>& entries) {
    constexpr int perRow = kAtlasSize / kCellSize;
    if (entries.size() > static_cast<std::size_t>(perRow * perRow)) {
        throw std::length_error("SpriteLibrary: more sprites than the atlas holds");
    }
    atlas_.Resize(kAtlasSize, kAtlasSize);
    // Drawings keep 2 pixels clear of the cell's edge and the uv rect stops 1 pixel short of
    // it, so filtering never blends in the neighbouring cell.
    constexpr int margin = 2;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const glm::ivec2 cell(int(i) % perRow * kCellSize, int(i) / perRow * kCellSize);
        const int inner = kCellSize - 2 * margin;
        ShapeRasterizer painter(atlas_, cell + margin, inner);
        entries[i].draw(painter);

        Sprite sprite;
        sprite.name = entries[i].name;
        sprite.texture = UiTextureKey::Sprites;
        const glm::vec2 min = glm::vec2(cell + 1) / float(kAtlasSize);
        const glm::vec2 max = glm::vec2(cell + kCellSize - 1) / float(kAtlasSize);
        sprite.uv = {min, max};
        sprite.pixelSize = glm::vec2(float(kCellSize - 2));
        sprite.border = entries[i].border;
        sprites_.emplace(sprite.name, sprite);
    }
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites_) names.push_back(name);
    return names;
}

}  // namespace Engine
