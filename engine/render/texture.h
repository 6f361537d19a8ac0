#pragma once
// An RGBA8 image a material samples; the renderer uploads it once per version.
// Row 0 of `rgba` is the bottom row (v = 0), as OpenGL reads it.
#include <cstdint>
#include <vector>

namespace quarn {

struct Texture {
    Texture();
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    std::uint32_t id;           // unique for the life of the process
    std::uint32_t version = 1;  // bump after changing the pixels
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool nearestFilter = false;  // crisp texels for pixel-art patterns
};

}  // namespace quarn
