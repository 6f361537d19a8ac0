/*
 * Draws a glowing tube around the object: awake() puts one unit-sized mesh in the library, shared
 * by name between walls, and lateUpdate() queues it each frame, scaled, turned and with pulsing
 * opacity.
 */
#include "engine/fx/zone_wall.h"

#include "engine/core/transform.h"
#include "engine/render/mesh_library.h"
#include "engine/render/renderer.h"
#include "engine/scene/reflection.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace quarn {

namespace {

const bool registered = [] {
    reflectComponent<ZoneWall>("ZoneWall")
        .field("radius", &ZoneWall::radius)
        .field("height", &ZoneWall::height)
        .field("color", &ZoneWall::color)
        .field("drift", &ZoneWall::drift)
        .field("pulse", &ZoneWall::pulse);
    return true;
}();

constexpr const char* kMeshName = "zone_wall";
constexpr int kSegments = 48, kRows = 3;

// An open tube of radius 0.5 from height 0 to 1, faced both ways, in vertical bands of alternating
// strength that fade towards the top.
MeshData wallMesh() {
    MeshData mesh;
    for (int j = 0; j < kSegments; ++j) {
        const float a0 = glm::two_pi<float>() * float(j) / kSegments, a1 = glm::two_pi<float>() * float(j + 1) / kSegments;
        const float strength = j % 2 ? 1.0f : 0.55f;
        for (int row = 0; row < kRows; ++row) {
            const float y0 = float(row) / kRows, y1 = float(row + 1) / kRows;
            // The fade goes in steps, taken from each row's lower edge: factors of 1, about 0.73
            // and about 0.47 from bottom to top.
            const float alpha = strength * (1 - y0 * 0.8f);
            const auto at = [&](float angle, float y) {
                // Vertices are not shared between quads, because neighbours differ in alpha; that
                // makes 48 * 3 * 4 = 576.
                mesh.vertices.push_back({{0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, {0, 1, 0}, {1, 1, 1, alpha}, {}});
                return std::uint32_t(mesh.vertices.size() - 1);
            };
            const std::uint32_t a = at(a0, y0), b = at(a1, y0), c = at(a1, y1), d = at(a0, y1);
            // The last two triangles repeat the first two with reversed winding, so the wall shows
            // from inside and outside.
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d, a, c, b, a, d, c});
        }
    }
    return mesh;
}

}  // namespace

void ZoneWall::awake() {
    MeshLibrary& library = MeshLibrary::of(world());
    if (!library.find(kMeshName)) library.add(kMeshName, wallMesh());
}

void ZoneWall::lateUpdate() {
    Renderer* renderer = world().service<Renderer>();
    if (!renderer || !(radius > 0)) return;
    // The wrap keeps the angle small, so small steps are not lost to float precision in a long
    // session.
    turned_ = std::fmod(turned_ + drift * world().time().deltaTime, 360.0f);
    // Swings between 0.6 and 1.0, so the wall dims but never vanishes.
    const float glow = 0.8f + 0.2f * std::sin(world().time().time * pulse * glm::two_pi<float>());
    glm::mat4 model = glm::translate(glm::mat4(1), transform().position());
    model = glm::rotate(model, glm::radians(turned_), glm::vec3(0, 1, 0));
    // The mesh has radius 0.5 and height 1, so doubling the radius gives the right width and the
    // height is used as it is.
    model = glm::scale(model, glm::vec3(radius * 2, height, radius * 2));
    const Material material{color.withAlpha(color.a * glow), Blend::Additive, true, {0, 0, 0, 1}};
    renderer->scene().queue.add(MeshLibrary::of(world()).find(kMeshName), Blend::Additive, InstanceData::of(model, material));
}

}  // namespace quarn
