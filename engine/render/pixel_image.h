#pragma once
// An RGBA8 picture read back from the screen, bottom row first.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // x from the left, y from the bottom.
    glm::u8vec4 pixel(int x, int y) const;
    // Writes a PNG (top row first, as viewers expect); false with the reason in `error`.
    bool writePng(const std::string& path, std::string& error) const;
};

}  // namespace quarn
