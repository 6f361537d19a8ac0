/*
 * Files meshes into ground cells or the moving list and keeps each cell's bounds wide enough for
 * view tests. Adding and refiling both end in place(), which picks the list from the object's
 * static flag and records the position in the mesh's gridSlot. That slot lets removal work without
 * a search, so it must match the member lists at all times. catchUp() has to run after static
 * objects move and before a visit, or the visit tests old bounds.
 */
#include "engine/render/culling_grid.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

struct Sphere {
    glm::vec3 centre{0};
    float radius = 0;
};

// World-space sphere around the mesh. The longest axis scales the radius, so a stretched mesh
// stays covered: radius 0.5 under scale (1, 3, 1) gives 1.5. Without a mesh it is a point at the
// object's position.
Sphere boundsOf(MeshRenderer& mesh, const MeshLibrary& library) {
    const glm::mat4 model = mesh.transform().localToWorldMatrix();
    const MeshId id = mesh.meshId(library);
    if (!id) return {glm::vec3(model[3]), 0};
    const MeshBounds& bounds = library.bounds(id);
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(bounds.centre, 1)), bounds.radius * scale};
}

// Column in the high 32 bits, row in the low. The unsigned cast stops a negative row from
// spreading its sign into the column's bits.
std::int64_t key(int column, int row) {
    return (std::int64_t(column) << 32) ^ std::int64_t(std::uint32_t(row));
}

}  // namespace

bool CullingGrid::Cell::meets(const std::array<glm::vec4, 6>& planes, glm::vec3 eye, float reach) const {
    // The box point closest to the eye; with the eye inside the box it is the eye itself, at
    // distance 0.
    const glm::vec3 nearest = glm::clamp(eye, low, high);
    if (glm::distance(nearest, eye) > reach) return false;
    // Outside when wholly behind one plane: the box's corner furthest along the plane's normal is.
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        const glm::vec3 corner(n.x >= 0 ? high.x : low.x, n.y >= 0 ? high.y : low.y, n.z >= 0 ? high.z : low.z);
        if (glm::dot(n, corner) + p.w < 0) return false;
    }
    return true;
}

int CullingGrid::cellFor(glm::vec3 centre) {
    // floor, not truncation, keeps cells equal in size across zero: x = -5 falls in column -1,
    // while a plain cast would put it in column 0 with x = 5.
    const int column = int(std::floor(centre.x / kCellSize)), row = int(std::floor(centre.z / kCellSize));
    const auto [it, added] = cellAt_.try_emplace(key(column, row), int(cells_.size()));
    if (added) cells_.emplace_back();
    return it->second;
}

void CullingGrid::add(MeshRenderer& mesh, const MeshLibrary& library) {
    if (mesh.gridSlot.cell >= 0) return;
    place(mesh, library);
}

void CullingGrid::place(MeshRenderer& mesh, const MeshLibrary& library) {
    int c = kMoving;
    if (mesh.transform().isStatic()) {
        const Sphere sphere = boundsOf(mesh, library);
        c = cellFor(sphere.centre);
        // Taken only after cellFor(), which may grow cells_ and move its elements.
        Cell& cell = cells_[std::size_t(c)];
        const glm::vec3 low = sphere.centre - glm::vec3(sphere.radius), high = sphere.centre + glm::vec3(sphere.radius);
        // An emptied cell still has its old bounds, so the first member to arrive replaces them
        // instead of widening them.
        cell.low = cell.members.empty() ? low : glm::min(cell.low, low);
        cell.high = cell.members.empty() ? high : glm::max(cell.high, high);
    }
    Cell& cell = cells_[std::size_t(c)];
    mesh.gridSlot.cell = c;
    mesh.gridSlot.index = int(cell.members.size());
    cell.members.push_back(&mesh);
}

// A cell keeps its bounds when members leave: they stay large enough, if no longer tight.
void CullingGrid::remove(MeshRenderer& mesh) {
    if (mesh.gridSlot.cell < 0) return;
    std::vector<MeshRenderer*>& members = cells_[std::size_t(mesh.gridSlot.cell)].members;
    const auto index = std::size_t(mesh.gridSlot.index);
    // The last member fills the gap and learns its new index, so removal takes constant time but
    // does not keep order. When the mesh is itself last, this changes nothing before the pop.
    members[index] = members.back();
    members[index]->gridSlot.index = int(index);
    members.pop_back();
    mesh.gridSlot.cell = mesh.gridSlot.index = -1;
}

// Reads the static flag afresh through place(), so a mesh can pass between a cell and the moving
// list. One that is not filed stays out.
void CullingGrid::refile(MeshRenderer& mesh, const MeshLibrary& library) {
    if (mesh.gridSlot.cell < 0) return;
    remove(mesh);
    place(mesh, library);
}

void CullingGrid::catchUp(World& world, StaticMoveLog::Reader reader, const MeshLibrary& library) {
    // A static object's move also notes its static children, so the meshes on each noted object suffice.
    const bool complete = world.staticMoves().read(reader, [&](Handle handle) {
        auto* object = static_cast<GameObject*>(world.resolve(handle));
        if (!object) return;
        for (MeshRenderer* mesh : object->getComponents<MeshRenderer>()) refile(*mesh, library);
    });
    if (complete) return;
    // Gathered first because refile() reorders the member lists and may grow cells_ during the
    // walk.
    std::vector<MeshRenderer*> every;
    for (const Cell& cell : cells_) every.insert(every.end(), cell.members.begin(), cell.members.end());
    for (MeshRenderer* mesh : every) refile(*mesh, library);
}

std::size_t CullingGrid::stillCount() const {
    std::size_t count = 0;
    for (std::size_t c = kMoving + 1; c < cells_.size(); ++c) count += cells_[c].members.size();
    return count;
}

}  // namespace quarn
