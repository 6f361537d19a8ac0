#include "engine/render/texture.h"

#include <atomic>

namespace quarn {

namespace {
// Identity of pixel data is process-wide, like an allocation; the GPU copies belong to each renderer.
std::uint32_t nextTextureId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture() : id(nextTextureId()) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : id(nextTextureId()), width(width), height(height), rgba(std::move(rgba)) {}

}  // namespace quarn
