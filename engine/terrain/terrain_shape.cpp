#include "engine/terrain/terrain_shape.h"

#include <fmt/format.h>
#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

constexpr int kMaxSamplesPerSide = 2049;

float smoothstep(float edge0, float edge1, float x) {
    if (edge1 <= edge0) return x < edge0 ? 0.0f : 1.0f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How much of a feature reaches a point `distance` from its core of half-width `inner`.
float reach(float distance, float inner, float falloff) { return 1 - smoothstep(inner, inner + falloff, distance); }

int samplesAlong(float length, float cellSize) {
    return std::clamp(static_cast<int>(std::lround(length / cellSize)) + 1, 2, kMaxSamplesPerSide);
}

// Rolling hills from layered noise, 0..hillHeight; the seed picks a slice of the noise.
float hills(const TerrainShape& s, float x, float z, int seed) {
    const float f = std::max(s.featureSize, 1.0f);
    const float slice = static_cast<float>(seed % 4096) * 1.618f + 0.5f;
    const float n = stb_perlin_fbm_noise3(x / f, slice, z / f, 2.0f, 0.5f, std::clamp(s.octaves, 1, 8));
    return s.hillHeight * std::clamp(0.5f + 0.6f * n, 0.0f, 1.0f);
}

// The edge of an island sinks below zero over shoreWidth.
float shore(const TerrainShape& s, const HeightGrid& g, float x, float z, float height) {
    if (s.shoreWidth <= 0) return height;
    const float edge = std::min(g.width() * 0.5f - std::abs(x), g.length() * 0.5f - std::abs(z));
    return glm::mix(-s.shoreDepth, height, smoothstep(0, s.shoreWidth, edge));
}

bool readHeightmap(const TerrainShape& s, HeightGrid& g, std::string& error) {
    if (s.heightmap.empty()) return false;
    const int columns = s.heightmapColumns;
    const int count = static_cast<int>(s.heightmap.size());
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

struct Segment {
    glm::vec2 a, b;
    float ha, hb;
};

// The road's nearest point to p: how far away it is and the road's height there.
std::pair<float, float> nearestOnRoad(const std::vector<Segment>& road, glm::vec2 p) {
    float best = INFINITY, height = 0;
    for (const Segment& s : road) {
        const glm::vec2 d = s.b - s.a;
        const float len2 = glm::dot(d, d);
        const float t = len2 > 0 ? std::clamp(glm::dot(p - s.a, d) / len2, 0.0f, 1.0f) : 0.0f;
        const float dist = glm::distance(p, s.a + d * t);
        if (dist < best) best = dist, height = glm::mix(s.ha, s.hb, t);
    }
    return {best, height};
}

void flattenPads(const TerrainShape& s, TerrainSurface& out) {
    HeightGrid& g = out.grid;
    for (const TerrainPad& pad : s.pads)
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) {
                const glm::vec3 p = g.point(c, r);
                const float w = reach(glm::distance(glm::vec2(p.x, p.z), pad.center), pad.radius, pad.falloff);
                const std::size_t i = static_cast<std::size_t>(r) * g.columns + c;
                g.heights[i] = glm::mix(g.heights[i], pad.height, w);
                out.pad[i] = std::max(out.pad[i], w);
            }
}

void flattenRoads(const TerrainShape& s, TerrainSurface& out) {
    HeightGrid& g = out.grid;
    const HeightGrid before = g;  // roads take their heights from the ground as the pads left it
    for (const TerrainRoad& road : s.roads) {
        std::vector<Segment> segments;
        for (std::size_t i = 0; i + 1 < road.points.size(); ++i) {
            const glm::vec2 a = road.points[i], b = road.points[i + 1];
            segments.push_back({a, b, before.heightAt(a.x, a.y), before.heightAt(b.x, b.y)});
        }
        if (segments.empty()) continue;
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) {
                const glm::vec3 p = g.point(c, r);
                const auto [distance, height] = nearestOnRoad(segments, {p.x, p.z});
                const float w = reach(distance, road.width * 0.5f, road.falloff);
                if (w <= 0) continue;
                const std::size_t i = static_cast<std::size_t>(r) * g.columns + c;
                g.heights[i] = glm::mix(g.heights[i], height, w);
                out.road[i] = std::max(out.road[i], w);
            }
    }
}

}  // namespace

TerrainSurface generateTerrain(const TerrainShape& s, int seed, std::string& error) {
    TerrainSurface out;
    HeightGrid& g = out.grid;
    g.cellSize = std::max(s.cellSize, 0.25f);
    if (!readHeightmap(s, g, error)) {
        g.columns = samplesAlong(std::max(s.size.x, g.cellSize), g.cellSize);
        g.rows = samplesAlong(std::max(s.size.y, g.cellSize), g.cellSize);
        g.heights.assign(static_cast<std::size_t>(g.columns) * g.rows, 0.0f);
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) {
                const glm::vec3 p = g.point(c, r);
                g.heights[static_cast<std::size_t>(r) * g.columns + c] = shore(s, g, p.x, p.z, hills(s, p.x, p.z, seed));
            }
    }
    out.road.assign(g.heights.size(), 0.0f);
    out.pad.assign(g.heights.size(), 0.0f);
    flattenPads(s, out);
    flattenRoads(s, out);
    return out;
}

}  // namespace quarn
