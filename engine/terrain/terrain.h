#pragma once
// Ground generated from a shape when its object is created: a heightfield collider with exactly the
// triangles that are drawn, chunks of flat-shaded, vertex-coloured mesh on child objects, and, through
// the collider, a part of the navigation mesh's input. The terrain is placed by its object's position
// and scale; it is not meant to be rotated.
#include "engine/core/component.h"
#include "engine/terrain/terrain_palette.h"
#include "engine/terrain/terrain_shape.h"

#include <string>
#include <vector>

namespace quarn {

class Terrain : public Component {
public:
    Terrain() = default;
    // A copy generates its own ground from the same fields when it is created.
    Terrain(const Terrain& other);

    TerrainShape shape;
    TerrainPalette palette;
    int seed = 0;         // the noise's seed; 0 draws one from the world's generator
    int chunkCells = 32;  // cells along a drawn chunk's side

    void awake() override;
    // Frees the chunks' meshes in the library.
    void onDestroy() override;
    // Generates the ground again from the fields, after they were changed in code.
    void rebuild();

    // World-space height of the ground under x, z; past the edge, that of the nearest edge.
    float heightAt(float x, float z) const;
    glm::vec3 normalAt(float x, float z) const;
    const TerrainSurface& surface() const { return surface_; }

private:
    std::string chunkName(int column, int row) const;
    void drawChunks();
    glm::vec2 toGrid(float x, float z) const;

    TerrainSurface surface_;
    int usedSeed_ = 0;
    std::vector<std::string> chunkMeshes_;
};

}  // namespace quarn
