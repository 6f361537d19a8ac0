#pragma once
// The built-in sprites, drawn by code into the atlas: "white", a rounded "panel" (drawn
// nine-sliced), "circle", "ring" and flat icons ("pause", "play", "close", "back", "next", "check",
// "plus", "minus", "menu", "star", "lock", "gear", "clock", "heart", "crosshair", "person", "bomb", "hand",
// "car"), the two currencies ("cash", a banknote; "gold", a coin), and any the game adds.
#include "engine/ui/sprite_shapes.h"
#include "engine/ui/ui_atlas.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <future>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quarn {

// Texture coordinates of a cell: the top-left and bottom-right corners (atlas rows run top down).
struct UvRect {
    glm::vec2 topLeft{0};
    glm::vec2 bottomRight{0};
    // The coordinate at a fraction (fx from the left, fy from the bottom) of the cell.
    glm::vec2 at(glm::vec2 f) const {
        return {topLeft.x + (bottomRight.x - topLeft.x) * f.x, bottomRight.y + (topLeft.y - bottomRight.y) * f.y};
    }
};

struct Sprite {
    std::string name;
    UvRect uv;
    glm::vec2 size{0};     // pixels
    glm::vec4 border{0};   // nine-slice borders in pixels: left, bottom, right, top; zero for none
    bool sliced() const { return border != glm::vec4(0); }
};

class SpriteSet {
public:
    // Places every built-in sprite, then the extra ones, in the atlas and seals those cells. Their
    // pixels are drawn on a worker thread meanwhile, so the start-up does not wait for them.
    explicit SpriteSet(UiAtlas& atlas, const std::vector<sprite_shapes::ShapeSpec>& extra = {});
    ~SpriteSet();
    SpriteSet(const SpriteSet&) = delete;
    SpriteSet& operator=(const SpriteSet&) = delete;
    // Writes the sprites' pixels into their cells, waiting for the worker if it has not finished.
    // Only the first call does anything; call it before anything draws from the atlas.
    void writePixels(UiAtlas& atlas);
    // The sprite of that name; an empty name or an unknown one gives "white".
    const Sprite& find(std::string_view name) const;
    bool contains(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::vector<Sprite> sprites_;
    std::vector<glm::ivec2> cells_;  // each sprite's cell, in the order of sprites_
    std::future<std::vector<std::vector<std::uint8_t>>> pixels_;
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace quarn
