#include "engine/terrain/water.h"

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_blocker.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/reflection.h"

#include <fmt/format.h>

namespace quarn {

namespace {

// Ground this little above the surface is still wet; the blocker reaches this deep.
constexpr float kShore = 0.3f, kDepth = 500;

// One quad facing up, `size` across; sheets of the same size share it.
std::string sheetMesh(World& world, glm::vec2 size) {
    const std::string name = fmt::format("water sheet {}x{}", size.x, size.y);
    MeshLibrary& library = MeshLibrary::of(world);
    if (library.find(name)) return name;
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 up(0, 1, 0);
    MeshData sheet;
    for (glm::vec2 corner : {glm::vec2(-h.x, -h.y), glm::vec2(-h.x, h.y), glm::vec2(h.x, h.y), glm::vec2(h.x, -h.y)})
        sheet.vertices.push_back({{corner.x, 0, corner.y}, up, Color{}, corner});
    sheet.indices = {0, 1, 2, 0, 2, 3};  // (b - a) x (c - a) points up
    library.add(name, std::move(sheet));
    return name;
}

}  // namespace

void Water::awake() {
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().addComponent<MeshRenderer>();
    renderer->mesh = sheetMesh(world(), glm::max(size, glm::vec2(0.01f)));
    renderer->color = color;
    renderer->blend = Blend::Alpha;
    if (walkable || gameObject().getComponent<NavMeshBlocker>()) return;
    auto& blocker = gameObject().addComponent<NavMeshBlocker>();
    blocker.center = {0, kShore - kDepth / 2, 0};
    blocker.size = {size.x, kDepth, size.y};
}

namespace {
const bool registered = [] {
    reflectComponent<Water>("Water")
        .field("size", &Water::size)
        .field("color", &Water::color)
        .field("walkable", &Water::walkable);
    return true;
}();
}  // namespace

}  // namespace quarn
