/*
 * Builds the wall's tube as the object wakes and adds it to the world's mesh library under
 * kMeshName. The tube is stacked from four bands, each with two vertex rings of its own joined by
 * quads. Changing segments afterwards does not rebuild the mesh.
 */
#include "game/royale/zone_wall.h"

#include "engine/core/world.h"
#include "engine/render/mesh_library.h"
#include "engine/scene/reflection.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<ZoneWall>("ZoneWall").field("segments", &ZoneWall::segments);
    return true;
}();
}  // namespace

void ZoneWall::awake() { MeshLibrary::of(world()).add(std::string(kMeshName), zoneWallMesh(segments)); }

// Faces are shaded flat, one colour each, so the fade is drawn in bands of one alpha apiece.
MeshData zoneWallMesh(int segments) {
    constexpr float kBandTops[] = {0.35f, 0.6f, 0.8f, 1.0f};
    constexpr float kBandAlphas[] = {1.0f, 0.65f, 0.35f, 0.12f};
    // Three sides are the fewest that enclose a space, and zero would make ring divide by zero.
    segments = std::max(segments, 3);
    MeshData mesh;
    const auto ring = [&](float y, float alpha) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        // Runs to segments inclusive: the last vertex closes on the first, so the quad loop can
        // use i + 1 without wrapping. 96 segments make 97 vertices a ring.
        for (int i = 0; i <= segments; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            mesh.vertices.push_back({{0.5f * std::sin(a), y, 0.5f * std::cos(a)}, {0, 0, 0}, Color{1, 1, 1, alpha}, {}});
        }
        return first;
    };
    float bottom = 0;
    for (std::size_t band = 0; band < std::size(kBandTops); ++band) {
        // Neighbouring bands repeat the ring at their shared height, since its vertices need a
        // different alpha in each.
        const std::uint32_t low = ring(bottom, kBandAlphas[band]), high = ring(kBandTops[band], kBandAlphas[band]);
        bottom = kBandTops[band];
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = low + i, b = low + i + 1, c = high + i + 1, d = high + i;
            mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});  // outside
            mesh.indices.insert(mesh.indices.end(), {a, c, d, a, b, c});  // inside
        }
    }
    return mesh;
}

}  // namespace quarn::game
