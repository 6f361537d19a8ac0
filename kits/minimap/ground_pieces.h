#pragma once
// What a map of a scene's ground is painted from, gathered from the scenery under one object: the
// terrains, the water sheets, the footprints of what stands on the ground (plain shapes in their own
// colour, the solid boxes of models by how high they rise) and the trees. Moving things (bodies,
// characters) and what is not drawn (invisible walls, triggers) are left out.
#include "engine/core/color.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn {
class GameObject;
class Terrain;
}  // namespace quarn

namespace quarn::minimap {

struct GroundWater {
    glm::vec2 min{0}, max{0};  // world x, z
    float level = 0;
    Color color;
};

// Flat: walked on (floors, pads, roads, the ground of a level without terrain). Cover: low enough to
// shoot over. Wall: what blocks the way and the view, walls and buildings.
enum class FootprintKind { Flat, Cover, Wall };

struct Footprint {
    std::vector<glm::vec2> corners;  // world x, z of a convex outline, counter-clockwise seen from above
    float top = 0;                   // world height of its top, for the order in which they are painted
    FootprintKind kind = FootprintKind::Flat;
    bool ownColour = false;          // a plain shape in its own colour, rather than its kind's
    Color color;
};

struct GroundDot {
    glm::vec2 centre{0};
    float radius = 1;
};

struct GroundPieces {
    std::vector<const Terrain*> terrains;
    std::vector<GroundWater> waters;
    std::vector<Footprint> footprints;
    std::vector<GroundDot> trees;
};

// Rises of less than this above the ground count as flat, and below `kCoverHeight` as cover.
inline constexpr float kFlatHeight = 0.6f;
inline constexpr float kCoverHeight = 1.6f;

GroundPieces gatherGround(const GameObject& root);

}  // namespace quarn::minimap
