#pragma once
// The drawn form of a terrain: square chunks of flat-shaded triangles, exactly the collider's, each
// face in one colour picked from the palette by its height, its slope and the road or pad under it.
#include "engine/render/mesh_data.h"
#include "engine/terrain/terrain_palette.h"
#include "engine/terrain/terrain_shape.h"

#include <vector>

namespace quarn {

struct TerrainChunkMesh {
    int column = 0, row = 0;  // in the grid of chunks
    MeshData mesh;            // in the terrain's space
};

// Chunks of up to chunkCells x chunkCells cells, row after row of chunks.
std::vector<TerrainChunkMesh> buildTerrainChunks(const TerrainSurface& surface, const TerrainPalette& palette,
                                                 int chunkCells);

}  // namespace quarn
