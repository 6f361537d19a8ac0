#pragma once
// A scene's ground seen from straight above as one picture, north (+z) up: terrain in its palette with
// its roads and a light relief, water over the ground below its level, floors, cover and walls as
// outlined footprints, and trees as dots. Painted once from the gathered pieces; pixels nothing covers
// are clear, so the panel under the map shows there.
#include "engine/ui/draw_list.h"
#include "kits/minimap/ground_pieces.h"

#include <glm/glm.hpp>

#include <memory>

namespace quarn::minimap {

// The map's own colours, for what has none of its own in the scene.
struct GroundStyle {
    Color floor{0.80f, 0.77f, 0.70f};
    Color cover{0.45f, 0.40f, 0.33f};
    Color wall{0.24f, 0.26f, 0.31f};
    Color tree{0.16f, 0.33f, 0.14f};
    float edgeShade = 0.62f;   // an outline's brightness against its footprint's
    float deepWater = 8;       // metres below the surface at which the water is at its darkest
    float deepShade = 0.6f;
    float finestMetresPerPixel = 0.5f;
    int largestSide = 1024;    // pixels; larger grounds get coarser pixels
    float margin = 30;         // metres of water kept around the land
};

struct GroundImage {
    glm::vec2 origin{0};         // world x, z of the low corner of pixel (0, 0)
    float metresPerPixel = 1;
    std::shared_ptr<UiTexture> texture;  // RGBA rows from low z to high z
    // What a whole map of it shows: where things stand, with a margin; all of it when nothing stands.
    glm::vec2 focusMin{0}, focusMax{0};

    glm::vec2 extent() const { return glm::vec2(texture->width, texture->height) * metresPerPixel; }
    glm::vec2 uvAt(glm::vec2 worldXZ) const { return (worldXZ - origin) / extent(); }
    // The colour of the pixel over this point, clear outside the picture.
    Color colourAt(glm::vec2 worldXZ) const;
};

// Empty (no texture) when the pieces hold nothing to paint.
GroundImage paintGround(const GroundPieces& pieces, const GroundStyle& style = {});

}  // namespace quarn::minimap
