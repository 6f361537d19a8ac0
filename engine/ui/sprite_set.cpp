/*
 * Rasterises each shape into its own atlas cell once, in the constructor, and afterwards only
 * answers lookups by name through an index into the sprite list.
 */
#include "engine/ui/sprite_set.h"

#include "engine/ui/sprite_shapes.h"

#include <stdexcept>

namespace quarn {

SpriteSet::SpriteSet(UiAtlas& atlas, const std::vector<sprite_shapes::ShapeSpec>& extra) {
    std::vector<sprite_shapes::ShapeSpec> shapes = sprite_shapes::builtInShapes();
    shapes.insert(shapes.end(), extra.begin(), extra.end());
    for (const auto& shape : shapes) {
        const auto at = atlas.allocate(shape.size, shape.size);
        if (!at) throw std::logic_error("the UI atlas cannot hold the sprites");
        const auto coverage = sprite_shapes::rasterize(shape.size, shape.field);
        atlas.write(*at, shape.size, shape.size, coverage.data(), shape.size);
        Sprite sprite;
        sprite.name = shape.name;
        sprite.size = glm::vec2(float(shape.size));
        sprite.border = glm::vec4(shape.border);
        glm::vec2 topLeft(*at), bottomRight = topLeft + sprite.size;
        // The inset keeps filtering away from neighbouring cells: the 8 pixel "white" samples from
        // 2 to 6.
        if (!shape.field) topLeft += 2.0f, bottomRight -= 2.0f;  // solid fills sample the middle only
        sprite.uv = {atlas.uv(topLeft), atlas.uv(bottomRight)};
        // The index is taken before the push. A repeated name points to the later sprite, while
        // the earlier one stays in the list and in names().
        byName_[sprite.name] = sprites_.size();
        sprites_.push_back(std::move(sprite));
    }
    atlas.sealPermanentCells();
}

const Sprite& SpriteSet::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    // The front sprite is "white" because builtInShapes lists it first; keep it there.
    return it == byName_.end() ? sprites_.front() : sprites_[it->second];
}

bool SpriteSet::contains(std::string_view name) const { return byName_.count(std::string(name)) != 0; }

std::vector<std::string> SpriteSet::names() const {
    std::vector<std::string> out;
    for (const auto& s : sprites_) out.push_back(s.name);
    return out;
}

}  // namespace quarn
