/*
 * Works out the height of each grid sample, from a given heightmap or from noise hills with a
 * sinking shore, and then levels roads and pads into it. Positions are x, z in the terrain's
 * space, with the grid centred on the origin. Each feature blends by a weight from 0 to 1, and the
 * highest weight per sample is kept for the painter. Road heights come from a copy that already
 * has the pads, while the real surface gets the roads first and the pads over them.
 */
#include "engine/terrain/terrain_shape.h"

#include <fmt/format.h>
#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

constexpr int kMaxSamplesPerSide = 2049;

float smoothstep(float edge0, float edge1, float x) {
    // A falloff of 0 or less lands here and gives a hard edge instead of a division by zero.
    if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How much of a feature reaches a point `distance` from its core of half-width `inner`.
float reach(float distance, float inner, float falloff) { return 1 - smoothstep(inner, inner + falloff, distance); }

int samplesAlong(float length, float cellSize) {
    // One more sample than cells, as both ends have one. The length is rounded to whole cells: 10
    // at a cell size of 4 becomes 3 cells and 4 samples, so the ground is 12 long. The minimum of
    // 2 leaves at least one cell.
    return std::clamp(static_cast<int>(std::lround(length / cellSize)) + 1, 2, kMaxSamplesPerSide);
}

// Rolling hills from layered noise, 0..hillHeight; the seed picks a slice of the noise.
float hills(const TerrainShape& s, float x, float z, int seed) {
    const float f = std::max(s.featureSize, 1.0f);
    // Seeds that differ by a multiple of 4096 give the same hills when they have the same sign.
    const float slice = static_cast<float>(seed % 4096) * 1.618f + 0.5f;
    const float n = stb_perlin_fbm_noise3(x / f, slice, z / f, 2.0f, 0.5f, std::clamp(s.octaves, 1, 8));
    // Noise around 0 gives half the hill height and 0.5 gives 0.8 of it. Beyond about 0.83 either
    // way the clamp cuts hills and hollows flat.
    return s.hillHeight * std::clamp(0.5f + 0.6f * n, 0.0f, 1.0f);
}

// The edge of an island sinks below zero over shoreWidth.
float shore(const TerrainShape& s, const HeightGrid& g, float x, float z, float height) {
    if (s.shoreWidth <= 0) return height;
    // Distance to the nearest border, 0 on the border itself. With shoreWidth 20, shoreDepth 4 and
    // a hill of 6, a sample 10 from the border is halfway between -4 and 6, at height 1.
    const float edge = std::min(g.width() * 0.5f - std::abs(x), g.length() * 0.5f - std::abs(z));
    return glm::mix(-s.shoreDepth, height, smoothstep(0, s.shoreWidth, edge));
}

// Returns false with no error when there is no heightmap, and with one when its counts do not fit.
// The grid is not touched before the checks pass, so the caller can go on to fill it with hills.
bool readHeightmap(const TerrainShape& s, HeightGrid& g, std::string& error) {
    if (s.heightmap.empty()) return false;
    const int columns = s.heightmapColumns;
    const int count = static_cast<int>(s.heightmap.size());
    // The test for fewer than 2 columns comes first, which keeps the remainder and division from a
    // zero. With 4 columns, 12 heights make 3 rows and 13 are refused.
    if (columns < 2 || count % columns != 0 || count / columns < 2 || columns > kMaxSamplesPerSide ||
        count / columns > kMaxSamplesPerSide) {
        error = fmt::format("heightmap of {} heights does not make rows of {} (2 to {} per side)", count, columns,
                            kMaxSamplesPerSide);
        return false;
    }
    g.columns = columns;
    g.rows = count / columns;
    g.heights = s.heightmap;
    return true;
}

// A straight piece of a road's centre line; ha and hb are the smoothed heights at a and b.
struct Segment {
    glm::vec2 a, b;
    float ha, hb;
};

// Calls visit(column, row, index) for every sample whose x, z lies within the box lo..hi.
template <class Visit>
void forSamplesIn(const HeightGrid& g, glm::vec2 lo, glm::vec2 hi, Visit visit) {
    // Rounds up for the first sample and down for the last, so only samples inside the box count.
    // Five samples 2 apart lie at -4 to 4; a box from -1 to 3 gives indices 2 and 3, at 0 and 2.
    // The clamps here and below make the range empty when the box lies wholly off the grid.
    const auto first = [&](float v, int count) {
        return std::clamp(static_cast<int>(std::ceil(v / g.cellSize + (count - 1) * 0.5f)), 0, count);
    };
    const auto last = [&](float v, int count) {
        return std::clamp(static_cast<int>(std::floor(v / g.cellSize + (count - 1) * 0.5f)), -1, count - 1);
    };
    for (int r = first(lo.y, g.rows); r <= last(hi.y, g.rows); ++r)
        for (int c = first(lo.x, g.columns); c <= last(hi.x, g.columns); ++c)
            visit(c, r, static_cast<std::size_t>(r) * g.columns + c);
}

void flattenPads(const TerrainShape& s, TerrainSurface& out) {
    HeightGrid& g = out.grid;
    for (const TerrainPad& pad : s.pads) {
        const float outer = pad.radius + std::max(pad.falloff, 0.0f);
        // The box encloses the pad's circle; samples in its corners get weight 0 and keep their
        // height.
        forSamplesIn(g, pad.center - outer, pad.center + outer, [&](int c, int r, std::size_t i) {
            const glm::vec3 p = g.point(c, r);
            const float w = reach(glm::distance(glm::vec2(p.x, p.z), pad.center), pad.radius, pad.falloff);
            // Overlapping pads blend in list order, so where both have full weight the later one
            // sets the height.
            g.heights[i] = glm::mix(g.heights[i], pad.height, w);
            out.pad[i] = std::max(out.pad[i], w);
        });
    }
}

// The road's centre line every few metres, each point at the ground's height smoothed along the
// road, so that it follows the hills in long even grades instead of cutting through them.
std::vector<Segment> roadLine(const TerrainRoad& road, const HeightGrid& ground) {
    constexpr float kStep = 6;
    constexpr int kSmoothing = 4;
    std::vector<glm::vec2> points;
    for (std::size_t i = 0; i + 1 < road.points.size(); ++i) {
        const glm::vec2 a = road.points[i], b = road.points[i + 1];
        // A stretch of 15 is cut into 3 pieces of 5. At least one piece is made, even when two
        // points coincide.
        const int pieces = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / kStep)));
        // The end point is left out because the next stretch begins with it; the road's very last
        // point is added after the loop. A road with fewer than two points gives no segments.
        for (int k = 0; k < pieces; ++k) points.push_back(glm::mix(a, b, float(k) / float(pieces)));
    }
    if (road.points.size() >= 2) points.push_back(road.points.back());
    std::vector<float> heights;
    for (glm::vec2 p : points) heights.push_back(ground.heightAt(p.x, p.y));
    for (int pass = 0; pass < kSmoothing && heights.size() > 2; ++pass) {
        // Averages are written to a copy so that each reads its neighbours as they were before
        // this pass. The two ends stay fixed: heights 0, 8, 0 become 0, 4, 0 after one pass and 0,
        // 0.5, 0 after four.
        std::vector<float> smoothed = heights;
        for (std::size_t i = 1; i + 1 < heights.size(); ++i)
            smoothed[i] = 0.25f * heights[i - 1] + 0.5f * heights[i] + 0.25f * heights[i + 1];
        heights = std::move(smoothed);
    }
    std::vector<Segment> segments;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        segments.push_back({points[i], points[i + 1], heights[i], heights[i + 1]});
    return segments;
}

// Roads take their heights from the ground as the pads leave it, so a road meets a pad level. Each
// sample near the road takes the height of the road's nearest point.
void flattenRoads(const TerrainShape& s, TerrainSurface& out, const HeightGrid& padded) {
    HeightGrid& g = out.grid;
    std::vector<float> nearest(g.heights.size()), height(g.heights.size());
    for (const TerrainRoad& road : s.roads) {
        const float half = road.width * 0.5f, outer = half + std::max(road.falloff, 0.0f);
        // Starts again for each road. The height array needs no reset, as a sample no segment
        // reached keeps an infinite distance, gets weight 0 and is skipped below.
        std::fill(nearest.begin(), nearest.end(), INFINITY);
        for (const Segment& seg : roadLine(road, padded)) {
            const glm::vec2 d = seg.b - seg.a;
            const float len2 = glm::dot(d, d);
            forSamplesIn(g, glm::min(seg.a, seg.b) - outer, glm::max(seg.a, seg.b) + outer, [&](int c, int r, std::size_t i) {
                const glm::vec3 p3 = g.point(c, r);
                const glm::vec2 p(p3.x, p3.z);
                // The share of the way from a to b at which the segment is nearest to the sample,
                // held to its ends. A segment of no length counts as its point a.
                const float t = len2 > 0 ? std::clamp(glm::dot(p - seg.a, d) / len2, 0.0f, 1.0f) : 0.0f;
                const float dist = glm::distance(p, seg.a + d * t);
                if (dist < nearest[i]) nearest[i] = dist, height[i] = glm::mix(seg.ha, seg.hb, t);
            });
        }
        // Blending waits until the whole road has been measured. Done per segment, it would pull a
        // sample near a joint towards the road twice.
        for (std::size_t i = 0; i < g.heights.size(); ++i) {
            const float w = reach(nearest[i], half, road.falloff);
            if (w <= 0) continue;
            g.heights[i] = glm::mix(g.heights[i], height[i], w);
            out.road[i] = std::max(out.road[i], w);
        }
    }
}

}  // namespace

TerrainSurface generateTerrain(const TerrainShape& s, int seed, std::string& error) {
    TerrainSurface out;
    HeightGrid& g = out.grid;
    // The cell size is a divisor throughout, so it is kept well above zero.
    g.cellSize = std::max(s.cellSize, 0.25f);
    // With a heightmap the number of samples comes from the map, and size, hills and shore are not
    // used.
    if (!readHeightmap(s, g, error)) {
        g.columns = samplesAlong(std::max(s.size.x, g.cellSize), g.cellSize);
        g.rows = samplesAlong(std::max(s.size.y, g.cellSize), g.cellSize);
        // The heights are allocated before the loop because g.point() reads the sample's height
        // along with its x and z.
        g.heights.assign(static_cast<std::size_t>(g.columns) * g.rows, 0.0f);
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) {
                const glm::vec3 p = g.point(c, r);
                g.heights[static_cast<std::size_t>(r) * g.columns + c] = shore(s, g, p.x, p.z, hills(s, p.x, p.z, seed));
            }
    }
    out.road.assign(g.heights.size(), 0.0f);
    out.pad.assign(g.heights.size(), 0.0f);
    if (!s.roads.empty()) {
        // This copy only lends its heights to the roads. The weights were sized before it was
        // made, as flattenPads writes them too.
        TerrainSurface padded = out;
        flattenPads(s, padded);
        flattenRoads(s, out, padded.grid);
    }
    // Pads last: what is built on them stands level even where a road crosses.
    flattenPads(s, out);
    return out;
}

}  // namespace quarn
