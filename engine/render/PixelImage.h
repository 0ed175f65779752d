#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Engine {

// RGBA8 pixels read back from a frame, rows stored bottom-up as OpenGL returns them.
// Pixel coordinates are screen coordinates: (0, 0) is the top-left pixel.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;
    // Writes a PNG the right way up; on failure returns false and sets error.
    bool SavePng(const std::string& path, std::string& error) const;
};

}  // namespace Engine
