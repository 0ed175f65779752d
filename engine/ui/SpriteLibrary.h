#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ShapeRasterizer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

// Every sprite of the game by name ("icon/Tank", "ui/Star"), drawn as vector shapes into
// one RGBA atlas the first time it is asked for. No picture files are shipped.
class SpriteLibrary {
public:
    static constexpr int kCellSize = 128;
    static constexpr int kAtlasSize = 1024;

    using Drawing = std::function<void(ShapeRasterizer&)>;

    // The library of the process: built once, read only afterwards, shared by every world.
    static const SpriteLibrary& Instance();

    // nullptr when there is no sprite of that name.
    const Sprite* Find(std::string_view name) const;
    std::vector<std::string> Names() const;
    const UiBitmap& Atlas() const { return atlas_; }

    // Paints the drawings, one cell each; borders for the sprites that stretch as panels.
    struct Entry {
        std::string name;
        Drawing draw;
        glm::vec4 border{0.0f};
    };
    explicit SpriteLibrary(const std::vector<Entry>& entries);

private:
    UiBitmap atlas_;
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace Engine
