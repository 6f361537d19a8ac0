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

MeshData zoneWallMesh(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    const auto ring = [&](float y, float alpha) {
        for (int i = 0; i <= segments; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            mesh.vertices.push_back({{0.5f * std::sin(a), y, 0.5f * std::cos(a)}, {0, 1, 0}, Color{1, 1, 1, alpha}, {}});
        }
    };
    ring(0, 1);
    ring(1, 0);
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t a = i, b = i + 1, c = stride + i + 1, d = stride + i;
        mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});  // outside
        mesh.indices.insert(mesh.indices.end(), {a, c, d, a, b, c});  // inside
    }
    return mesh;
}

}  // namespace quarn::game
