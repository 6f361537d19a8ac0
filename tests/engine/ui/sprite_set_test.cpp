// The sprites' pixels are drawn on a worker thread while the game starts: by the UI's first draw
// every sprite's cell in the atlas holds exactly its shape, the game's own sprites included.
#include "engine/core/world.h"
#include "engine/ui/sprite_shapes.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quarn {
namespace {

// The alpha of a cell of the atlas, rows top down, as rasterize() gives coverage.
std::vector<std::uint8_t> cellAlpha(const UiTexture& texture, const Sprite& sprite, int size) {
    const glm::ivec2 at(glm::round(sprite.uv.topLeft * float(texture.width)));
    std::vector<std::uint8_t> alpha;
    for (int row = 0; row < size; ++row)
        for (int x = 0; x < size; ++x) alpha.push_back(texture.rgba[(std::size_t(at.y + row) * texture.width + at.x + x) * 4 + 3]);
    return alpha;
}

TEST(SpriteSet, EverySpriteIsInTheAtlasByTheFirstDraw) {
    const sprite_shapes::ShapeSpec ring{"test_ring", 48, 0, [](glm::vec2 p) { return std::abs(glm::length(p) - 16) - 4; }};
    World world;
    UiSystem& ui = world.addService<UiSystem>(world, UiFont::defaultPath(), std::vector{ring});
    world.frame(1.0 / 60);

    std::vector<sprite_shapes::ShapeSpec> shapes = sprite_shapes::builtInShapes();
    shapes.push_back(ring);
    for (const auto& shape : shapes) {
        if (!shape.field) continue;  // solid fills sample inside their cell, not from its corner
        const Sprite& sprite = ui.sprites().find(shape.name);
        ASSERT_EQ(sprite.name, shape.name);
        EXPECT_EQ(cellAlpha(*ui.atlas().texture(), sprite, shape.size), sprite_shapes::rasterize(shape.size, shape.field))
            << shape.name;
    }
}

}  // namespace
}  // namespace quarn
