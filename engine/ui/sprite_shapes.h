#pragma once
// The vector shapes of the built-in sprites, as signed distances in pixels (negative inside) over a
// cell whose origin is its centre, y up; rasterised with one pixel of antialiasing.
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quarn::sprite_shapes {

using DistanceField = std::function<float(glm::vec2)>;

struct ShapeSpec {
    std::string name;
    int size;            // square cell, pixels
    float border;        // nine-slice border on every side, 0 for none
    DistanceField field; // empty: solid
};

// Every built-in shape, in packing order.
std::vector<ShapeSpec> builtInShapes();

// Coverage (0..255) of a size x size cell, rows top down.
std::vector<std::uint8_t> rasterize(int size, const DistanceField& field);

}  // namespace quarn::sprite_shapes
