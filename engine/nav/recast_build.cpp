/*
 * Turns triangles and settings into Detour tiles, one square of the level at a time. buildTiles
 * checks the input, lays a grid over the bounds, divides Detour's reference bits between tiles and
 * polygons, and sorts the triangles into the tiles they can touch. Each tile then goes through
 * Recast from voxels to polygons and is packed into bytes, with several threads sharing the work.
 * The jobs only read the geometry, grid and config and write to their own result slot, so they
 * need no lock. One failed tile fails the whole mesh.
 */
#include "engine/nav/recast_build.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace quarn::nav_detail {

namespace {

struct FreeRecast {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, FreeRecast>;

constexpr int kVertsPerPoly = 6;
constexpr unsigned short kWalkableFlag = 1;
// Detour's 32-bit polygon references share 22 bits between the tile and the polygon within it.
constexpr int kReferenceBits = 22;
// At least 1024 polygons per tile, which leaves at most 12 bits, or 4096 tiles.
constexpr int kMinPolygonBits = 10;
constexpr unsigned kMaxBuildThreads = 8;

// The square grid of tiles laid over the geometry's bounds.
struct TileGrid {
    float bmin[3], bmax[3];
    float tileWidth = 0;
    float border = 0;  // world units each tile reaches past its edges, so neighbours agree at the seam
    int columns = 0, rows = 0;
    int count() const { return columns * rows; }
};

// Height and radius round up and climb rounds down, so rounding does not let the agent through
// where it would not fit. The default settings give a height of 20 cells, a climb of 4 and a
// radius of 2.
rcConfig tileConfig(const NavMeshSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // The setting is the side of a square: 8 becomes 64 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea * s.minRegionArea);
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = 2.0f * cfg.ch;
    cfg.tileSize = std::max(s.tileSize, 16);
    // Erosion eats the radius in from the padded edge as well, so the border must be wider than
    // that for the tile itself to stay whole. A radius of 2 gives 5 cells a side, and 128 + 10 =
    // 138 across.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    return cfg;
}

TileGrid gridOver(const NavGeometry& g, const rcConfig& cfg) {
    TileGrid grid;
    rcCalcBounds(g.vertices.data(), g.vertexCount(), grid.bmin, grid.bmax);
    grid.tileWidth = cfg.tileSize * cfg.cs;
    grid.border = cfg.borderSize * cfg.cs;
    grid.columns = std::max(1, static_cast<int>(std::ceil((grid.bmax[0] - grid.bmin[0]) / grid.tileWidth)));
    grid.rows = std::max(1, static_cast<int>(std::ceil((grid.bmax[2] - grid.bmin[2]) / grid.tileWidth)));
    return grid;
}

// The triangles whose footprint meets each tile with its border, by tile index.
std::vector<std::vector<int>> binTriangles(const NavGeometry& g, const TileGrid& grid) {
    std::vector<std::vector<int>> bins(grid.count());
    // The border can push a value past the grid, and a vertex on the far edge can land one cell
    // beyond it, so the index is clamped.
    const auto cell = [&](float v, int axis, int cells) {
        const int i = static_cast<int>(std::floor((v - grid.bmin[axis]) / grid.tileWidth));
        return std::clamp(i, 0, cells - 1);
    };
    for (int t = 0; t < g.triangleCount(); ++t) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.vertices[g.triangles[t * 3 + k] * 3];
            lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
        }
        // With tiles 38.4 wide and a border of 1.5, a triangle from 37.5 to 38 past the low corner
        // covers 36 to 39.5 and goes to tiles 0 and 1.
        const int x0 = cell(lo[0] - grid.border, 0, grid.columns), x1 = cell(hi[0] + grid.border, 0, grid.columns);
        const int z0 = cell(lo[1] - grid.border, 2, grid.rows), z1 = cell(hi[1] + grid.border, 2, grid.rows);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) bins[z * grid.columns + x].push_back(t);
    }
    return bins;
}

// Both fields empty means the tile was built and has nothing to walk on, which is no failure.
struct TileResult {
    std::vector<unsigned char> data;  // empty when nothing on the tile is walkable
    std::string error;
};

// Voxelises the tile's triangles and carries them through to a polygon mesh with its detail mesh.
struct TileMeshes {
    Owned<rcPolyMesh> mesh{rcAllocPolyMesh()};
    Owned<rcPolyMeshDetail> detail{rcAllocPolyMeshDetail()};
};

bool buildPolygons(const NavGeometry& g, const std::vector<int>& ids, const rcConfig& cfg, TileMeshes& out) {
    rcContext ctx(false);
    std::vector<int> triangles;
    triangles.reserve(ids.size() * 3);
    // Only the indices are copied; they still point into the full vertex array.
    for (int t : ids) triangles.insert(triangles.end(), &g.triangles[t * 3], &g.triangles[t * 3] + 3);
    const int count = static_cast<int>(ids.size());
    // Triangles that are too steep keep area 0 but are rasterised all the same, so they stand as
    // obstacles.
    std::vector<unsigned char> areas(count, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), g.vertexCount(), triangles.data(), count,
                            areas.data());
    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, g.vertices.data(), g.vertexCount(), triangles.data(), areas.data(), count, *solid,
                              cfg.walkableClimb))
        return false;
    // This has to run before the ledge filter, whose verdicts it could otherwise overturn by
    // making low obstacles walkable again.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return false;
    // Boxes are marked after erosion, so no agent radius is kept clear around them, and before the
    // distance field, so regions form without that ground.
    for (const NavBox& box : g.unwalkable) rcMarkBoxArea(&ctx, &box.min.x, &box.max.x, RC_NULL_AREA, *chf);
    return rcBuildDistanceField(&ctx, *chf) &&
           rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) &&
           rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
           rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh) &&
           rcBuildPolyMeshDetail(&ctx, *out.mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *out.detail);
}

std::vector<unsigned char> pack(const TileMeshes& built, const rcConfig& cfg, const NavMeshSettings& s, int x, int z) {
    rcPolyMesh& mesh = *built.mesh;
    const rcPolyMeshDetail& detail = *built.detail;
    // With its flags at 0 a polygon fails Detour's standard query filter, which asks for at least
    // one included flag.
    for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = x;
    params.tileY = z;
    std::memcpy(params.bmin, mesh.bmin, sizeof params.bmin);
    std::memcpy(params.bmax, mesh.bmax, sizeof params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    // Detour's buffer must go back through dtFree, so the bytes are copied out first.
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    return bytes;
}

TileResult buildTile(const NavGeometry& g, const std::vector<int>& ids, const TileGrid& grid, rcConfig cfg,
                     const NavMeshSettings& s, int x, int z, int maxPolygons) {
    // With tiles of 38.4 and a border of 1.5, tile 1 reaches from 36.9 to 78.3 past the low
    // corner: 41.4 units, or 138 cells of 0.3. In height each tile takes the whole level.
    cfg.bmin[0] = grid.bmin[0] + x * grid.tileWidth - grid.border;
    cfg.bmin[1] = grid.bmin[1];
    cfg.bmin[2] = grid.bmin[2] + z * grid.tileWidth - grid.border;
    cfg.bmax[0] = grid.bmin[0] + (x + 1) * grid.tileWidth + grid.border;
    cfg.bmax[1] = grid.bmax[1];
    cfg.bmax[2] = grid.bmin[2] + (z + 1) * grid.tileWidth + grid.border;
    TileResult result;
    TileMeshes built;
    if (!buildPolygons(g, ids, cfg, built)) {
        result.error = fmt::format("Recast could not build tile {}, {}", x, z);
        return result;
    }
    if (built.mesh->npolys == 0) return result;
    // Vertex indices are 16 bits wide and 0xffff marks an unused one, so the count has to stay
    // below it.
    if (built.mesh->nverts >= 0xffff || built.mesh->npolys > maxPolygons) {
        result.error = fmt::format("tile {}, {} holds more than one tile can; lower the tile size", x, z);
        return result;
    }
    result.data = pack(built, cfg, s, x, z);
    if (result.data.empty()) result.error = fmt::format("Detour could not pack tile {}, {}", x, z);
    return result;
}

// The smallest number of bits that can tell count things apart: 5 need 3 bits, 8 still need 3, and
// 1 needs none.
int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Runs job(i) for every i below count on a few threads; each i is taken by exactly one of them.
template <class Job>
void runSpread(int count, Job job) {
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < count;) job(i);
    };
    // hardware_concurrency may answer 0, hence the floor of 1.
    const unsigned threads = std::min({std::max(1u, std::thread::hardware_concurrency()), kMaxBuildThreads,
                                       static_cast<unsigned>(std::max(count, 1))});
    std::vector<std::thread> helpers;
    // The loop starts at 1 because the calling thread works too. The helpers use this function's
    // locals by reference, so they must be joined before it returns.
    for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

NavTiles buildTiles(const NavGeometry& g, const NavMeshSettings& s, std::string& error) {
    if (g.triangleCount() == 0) {
        error = "no static colliders to build on";
        return {};
    }
    // Written as negated tests so that a NaN is refused too.
    if (!(s.cellSize >= 0.05f) || !(s.cellHeight >= 0.05f) || !(s.agentHeight > 0) || !(s.agentRadius >= 0)) {
        error = "the settings need a cell size and height of at least 0.05 and an agent of some height";
        return {};
    }
    const rcConfig cfg = tileConfig(s);
    const TileGrid grid = gridOver(g, cfg);
    const int tileBits = bitsFor(grid.count());
    if (kReferenceBits - tileBits < kMinPolygonBits) {
        error = fmt::format("the level needs {} tiles, more than one mesh holds; raise the tile size", grid.count());
        return {};
    }
    // 20 tiles take 5 bits and leave 17, cut to 16 because Detour stores neighbour indices in 16
    // bits: room for 32 tiles of 65536 polygons each.
    const int polygonBits = std::min(kReferenceBits - tileBits, 16);
    const std::vector<std::vector<int>> bins = binTriangles(g, grid);
    std::vector<TileResult> results(grid.count());
    // The result slots exist before the threads start and the vector is not resized meanwhile.
    // With 5 columns, i = 7 is column 2, row 1.
    runSpread(grid.count(), [&](int i) {
        if (!bins[i].empty())
            results[i] = buildTile(g, bins[i], grid, cfg, s, i % grid.columns, i / grid.columns, 1 << polygonBits);
    });

    NavTiles out;
    out.origin = {grid.bmin[0], grid.bmin[1], grid.bmin[2]};
    out.tileWidth = grid.tileWidth;
    out.maxTiles = 1 << tileBits;
    out.maxPolygons = 1 << polygonBits;
    // Going in index order makes the tile order and the reported error the same whichever thread
    // finished first.
    for (int i = 0; i < grid.count(); ++i) {
        if (!results[i].error.empty()) {
            error = results[i].error;
            return {};
        }
        if (!results[i].data.empty())
            out.tiles.push_back({i % grid.columns, i / grid.columns, std::move(results[i].data)});
    }
    // No tile failed on the way here, so an empty result needs its own reason.
    if (out.tiles.empty()) error = "nothing in the level is walkable";
    return out;
}

}  // namespace quarn::nav_detail
