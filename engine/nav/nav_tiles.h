#pragma once
// A built navigation mesh as Detour tiles: the square grid they sit on and the packed bytes of each
// tile that has something walkable. This is what the cache stores and what Detour is given.
#include <glm/glm.hpp>

#include <vector>

namespace quarn {

struct NavTiles {
    struct Tile {
        int x = 0, z = 0;  // column and row in the grid
        std::vector<unsigned char> data;
        friend bool operator==(const Tile&, const Tile&) = default;
    };
    glm::vec3 origin{0};  // the grid's low corner
    float tileWidth = 0;  // world units along x and along z
    int maxTiles = 0;
    int maxPolygons = 0;  // per tile
    std::vector<Tile> tiles;
    bool empty() const { return tiles.empty(); }
    friend bool operator==(const NavTiles&, const NavTiles&) = default;
};

}  // namespace quarn
