/*
 * Looks up single pixels and saves the image as a PNG, converting between top-down coordinates and
 * rows stored bottom-up.
 */
#include "engine/render/PixelImage.h"

#include <stb_image_write.h>
#include <algorithm>

namespace Engine {

glm::u8vec4 PixelImage::At(int x, int y) const {
    // Outside the image, or in an empty one, the answer is transparent black.
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    // At height 4, y = 0 reads stored row 3.
    const std::size_t row = std::size_t(height - 1 - y);
    const std::uint8_t* p = rgba.data() + (row * std::size_t(width) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool PixelImage::SavePng(const std::string& path, std::string& error) const {
    // The size must match exactly, or the writer would read past the pixels.
    if (Empty() || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        error = "no pixels to save";
        return false;
    }
    // Writing the last row first turns OpenGL's bottom-up rows the right way up.
    const int stride = width * 4;
    const std::uint8_t* lastRow = rgba.data() + std::size_t(height - 1) * std::size_t(stride);
    if (stbi_write_png(path.c_str(), width, height, 4, lastRow, -stride) == 0) {
        error = "could not write the PNG file '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace Engine
