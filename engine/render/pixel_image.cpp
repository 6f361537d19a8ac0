/*
 * Reads single pixels from the picture and writes it as a PNG.
 */
#include "engine/render/pixel_image.h"

#include <stb_image_write.h>

namespace quarn {

glm::u8vec4 PixelImage::pixel(int x, int y) const {
    // Four bytes a pixel: at width 10, pixel (3, 2) starts at byte 92. Both coordinates must lie
    // inside the picture.
    const std::size_t at = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool PixelImage::writePng(const std::string& path, std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "nothing has been drawn yet";
        return false;
    }
    // Rows are stored bottom first. This switch is global to stb_image_write and stays on
    // afterwards.
    stbi_flip_vertically_on_write(1);
    const bool written = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
    if (!written) error = "cannot write " + path;
    return written;
}

}  // namespace quarn
