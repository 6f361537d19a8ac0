/*
 * Reserves an atlas cell for each shape at construction, while the slower rasterizing runs as a
 * separate task whose result writePixels later copies into those cells. Texture coordinates and
 * names are therefore usable before any pixel exists. The shapes, cells_, sprites_ and the
 * rasterized images all share one order, and an index into one is valid in the others.
 */
#include "engine/ui/sprite_set.h"

#include <stdexcept>

namespace quarn {

namespace {

std::vector<std::vector<std::uint8_t>> rasterizeAll(const std::vector<sprite_shapes::ShapeSpec>& shapes) {
    std::vector<std::vector<std::uint8_t>> out;
    out.reserve(shapes.size());
    for (const auto& shape : shapes) out.push_back(sprite_shapes::rasterize(shape.size, shape.field));
    return out;
}

}  // namespace

SpriteSet::SpriteSet(UiAtlas& atlas, const std::vector<sprite_shapes::ShapeSpec>& extra) {
    std::vector<sprite_shapes::ShapeSpec> shapes = sprite_shapes::builtInShapes();
    shapes.insert(shapes.end(), extra.begin(), extra.end());
    for (const auto& shape : shapes) {
        const auto at = atlas.allocate(shape.size, shape.size);
        // Thrown before the task starts, so no worker is left running.
        if (!at) throw std::logic_error("the UI atlas cannot hold the sprites");
        cells_.push_back(*at);
        Sprite sprite;
        sprite.name = shape.name;
        sprite.size = glm::vec2(float(shape.size));
        sprite.border = glm::vec4(shape.border);
        glm::vec2 topLeft(*at), bottomRight = topLeft + sprite.size;
        // The inset of 2 pixels a side keeps texture filtering from blending in neighbouring
        // cells: an 8-pixel cell at x = 10 is sampled from 12 to 16.
        if (!shape.field) topLeft += 2.0f, bottomRight -= 2.0f;  // solid fills sample the middle only
        sprite.uv = {atlas.uv(topLeft), atlas.uv(bottomRight)};
        // A later shape with the same name takes over the lookup, so an extra shape can replace a
        // built-in one.
        byName_[sprite.name] = sprites_.size();
        sprites_.push_back(std::move(sprite));
    }
    atlas.sealPermanentCells();
#ifdef __EMSCRIPTEN__
    constexpr auto launch = std::launch::deferred;  // no threads in the browser: drawn when first written
#else
    constexpr auto launch = std::launch::async;
#endif
    // The task owns the moved list and touches neither the atlas nor this object, so it needs no
    // locking. The move must come after the loop above, which still reads the shapes.
    pixels_ = std::async(launch, rasterizeAll, std::move(shapes));
}

SpriteSet::~SpriteSet() = default;

void SpriteSet::writePixels(UiAtlas& atlas) {
    // get() below leaves the future invalid, which is what turns later calls into no-ops.
    if (!pixels_.valid()) return;
    const std::vector<std::vector<std::uint8_t>> coverage = pixels_.get();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const int size = int(sprites_[i].size.x);
        atlas.write(cells_[i], size, size, coverage[i].data(), size);
    }
}

const Sprite& SpriteSet::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    // The fallback is the first shape placed, so the order of builtInShapes matters here. sprites_
    // does not change after construction, so the reference lasts as long as the set.
    return it == byName_.end() ? sprites_.front() : sprites_[it->second];
}

bool SpriteSet::contains(std::string_view name) const { return byName_.count(std::string(name)) != 0; }

std::vector<std::string> SpriteSet::names() const {
    std::vector<std::string> out;
    for (const auto& s : sprites_) out.push_back(s.name);
    return out;
}

}  // namespace quarn
