/*
 * Cuts a terrain's height grid into chunk meshes, giving each triangle three vertices of its own
 * that carry the face's normal and colour. buildTerrainChunks walks the chunks and their cells,
 * addCell makes a cell's two triangles, and Painter picks their colour. Heights are measured
 * against the range of the whole grid, so neighbouring chunks match in colour.
 */
#include "engine/terrain/terrain_mesh.h"
#include "engine/render/shared_flat_corners.h"
#include "engine/terrain/terrain_colour.h"

#include <algorithm>
#include <cstdint>

namespace quarn {

namespace {

// -1..1, the same for a face every time, so a terrain looks the same on every run.
float faceNoise(int column, int row, int half) {
    std::uint32_t h = static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u ^
                      static_cast<std::uint32_t>(half) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits are spread over the range: 0 gives -1 and 65535 gives 65535 / 32767.5 - 1 =
    // 1.
    return static_cast<float>(h & 0xffff) / 32767.5f - 1;
}

struct Painter {
    const TerrainSurface& surface;
    const TerrainPalette& palette;
    float lowest, range;

    Color face(const HeightGrid::Triangle& t, glm::vec3 normal, float height, float jitter) const {
        GroundSpot spot{(height - lowest) / range + jitter * 0.06f, normal.y};
        // Averages the three corners. One corner fully on a road gives 1/3, below the 0.4 where
        // terrainColour starts to show road; two give 2/3, which shows it strongly.
        for (const HeightGrid::Corner& k : t) {
            const std::size_t i = static_cast<std::size_t>(k[1]) * surface.grid.columns + k[0];
            spot.road += surface.road[i] / 3;
            spot.pad += surface.pad[i] / 3;
        }
        const Color c = terrainColour(palette, spot);
        const float light = 1 + palette.variation * jitter;
        return {c.r * light, c.g * light, c.b * light, 1};
    }
};

void addCell(const HeightGrid& g, const Painter& paint, int column, int row, MeshData& out) {
    const auto triangles = HeightGrid::cellTriangles(column, row);
    for (int half = 0; half < 2; ++half) {
        const HeightGrid::Triangle& t = triangles[half];
        const glm::vec3 a = g.point(t[0][0], t[0][1]), b = g.point(t[1][0], t[1][1]), c = g.point(t[2][0], t[2][1]);
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        const Color colour = paint.face(t, normal, (a.y + b.y + c.y) / 3, faceNoise(column, row, half));
        for (glm::vec3 p : {a, b, c}) {
            out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
            out.vertices.push_back({p, normal, colour, {p.x, p.z}});
        }
    }
}

}  // namespace

std::vector<TerrainChunkMesh> buildTerrainChunks(const TerrainSurface& surface, const TerrainPalette& palette,
                                                 int chunkCells) {
    const HeightGrid& g = surface.grid;
    if (!g.valid()) return {};
    const auto [low, high] = std::minmax_element(g.heights.begin(), g.heights.end());
    // The floor on the range keeps level ground from dividing by zero; its height share is then 0
    // before jitter.
    const Painter paint{surface, palette, *low, std::max(*high - *low, 1e-3f)};
    // At least 1, since a size of 0 would keep the chunk loops from ever ending.
    const int size = std::max(chunkCells, 1);
    const int cellsX = g.columns - 1, cellsZ = g.rows - 1;
    std::vector<TerrainChunkMesh> chunks;
    // 101 columns make 100 cells; with a size of 32 that is four chunks across, the last holding
    // cells 96 to 99.
    for (int cz = 0; cz * size < cellsZ; ++cz)
        for (int cx = 0; cx * size < cellsX; ++cx) {
            TerrainChunkMesh& chunk = chunks.emplace_back();
            chunk.column = cx;
            chunk.row = cz;
            for (int r = cz * size; r < std::min((cz + 1) * size, cellsZ); ++r)
                for (int c = cx * size; c < std::min((cx + 1) * size, cellsX); ++c) addCell(g, paint, c, r, chunk.mesh);
            chunk.mesh = sharedFlatCorners(chunk.mesh);
        }
    return chunks;
}

}  // namespace quarn
