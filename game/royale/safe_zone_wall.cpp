#include "game/royale/safe_zone_wall.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/mesh_library.h"
#include "engine/scene/reflection.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace quarn::game {

namespace {
const bool registered = [] {
    reflectComponent<SafeZoneWall>("SafeZoneWall")
        .field("segments", &SafeZoneWall::segments)
        .field("drift", &SafeZoneWall::drift);
    return true;
}();

// The wall is strongest at its foot and thins out row by row to nothing at its top: a wall with a
// faint top edge of its own reads, from close by, as a pale dome standing in the sky.
constexpr int kRows = 12;
constexpr float kFullUpTo = 0.1f;  // share of the height at full strength

float rowStrength(int row) {
    const float middle = (static_cast<float>(row) + 0.5f) / kRows;
    const float t = std::clamp((middle - kFullUpTo) / (1 - kFullUpTo), 0.0f, 1.0f);
    return 1 - t * t * (3 - 2 * t);
}
constexpr int kSegmentsPerStripe = 2;
constexpr float kDimStripe = 0.5f;  // brightness and strength of every other stripe
constexpr float kNoDriftBelow = 0.5f;  // radius under which the wall stands still: it is all but closed
}  // namespace

void SafeZoneWall::awake() { MeshLibrary::of(world()).add(std::string(kMeshName), safeZoneWallMesh(segments)); }

void SafeZoneWall::update() {
    const float radius = transform().localScale().x * 0.5f;
    if (radius < kNoDriftBelow) return;
    const float turn = drift / radius * static_cast<float>(world().time().deltaTime);
    transform().setLocalRotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)) * transform().localRotation());
}

// Faces are shaded flat, one colour each, so every quad has corners of its own in its row's and
// its stripe's colour.
MeshData safeZoneWallMesh(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    const auto corner = [&](float angle, float y, Color colour) {
        mesh.vertices.push_back({{0.5f * std::sin(angle), y, 0.5f * std::cos(angle)}, {0, 0, 0}, colour, {}});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    };
    for (int row = 0; row < kRows; ++row) {
        const float bottom = static_cast<float>(row) / kRows, top = static_cast<float>(row + 1) / kRows;
        for (int i = 0; i < segments; ++i) {
            const bool dim = (i / kSegmentsPerStripe) % 2 == 1;
            const float shade = dim ? kDimStripe : 1.0f;
            const Color colour{shade, shade, shade, rowStrength(row) * shade};
            const float a0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
            const std::uint32_t a = corner(a0, bottom, colour), b = corner(a1, bottom, colour);
            const std::uint32_t c = corner(a1, top, colour), d = corner(a0, top, colour);
            mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, b});  // outside
            mesh.indices.insert(mesh.indices.end(), {a, c, d, a, b, c});  // inside
        }
    }
    return mesh;
}

}  // namespace quarn::game
