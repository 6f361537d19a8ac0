#pragma once
// The one texture a canvas draws from: the built-in sprites, packed once at the top, then glyphs
// packed on demand in shelves below them. White pixels whose alpha is the coverage, so the vertex
// colour tints everything.
#include "engine/ui/draw_list.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace quarn {

class UiAtlas {
public:
    static constexpr int kSize = 1024;

    UiAtlas();
    std::shared_ptr<const UiTexture> texture() const { return texture_; }

    // Reserves a cell of w x h pixels (plus a transparent gutter); empty when the atlas is full.
    std::optional<glm::ivec2> allocate(int w, int h);
    // Copies 8-bit coverage into a cell allocated before.
    void write(glm::ivec2 at, int w, int h, const std::uint8_t* coverage, int stride);
    // What is packed so far stays for good (the sprites); later cells can be dropped.
    void sealPermanentCells();
    // Drops every cell packed after the seal and counts a new generation: cached glyphs are stale.
    void resetTransientCells();
    std::uint32_t generation() const { return generation_; }

    glm::vec2 uv(glm::vec2 pixel) const { return pixel / float(kSize); }

private:
    std::shared_ptr<UiTexture> texture_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int sealedY_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace quarn
