/*
 * Stores meshes in a vector indexed by id, beside a map from names to ids. Both ways to add end in
 * the overload taking levels, which prepares the geometry, then finds or creates the entry. No
 * entry is erased, so ids survive replacement.
 */
#include "engine/render/mesh_library.h"

#include "engine/core/world.h"
#include "engine/render/procedural_mesh.h"

#include <algorithm>

namespace quarn {

namespace {

// One non-zero normal keeps the whole level as given, even its vertices with zero normals.
bool hasNormals(const MeshData& mesh) {
    return std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                       [](const MeshVertex& v) { return v.normal != glm::vec3(0); });
}

}  // namespace

MeshLibrary::MeshLibrary() {
    for (const BuiltInMesh& shape : builtInMeshes()) {
        std::vector<MeshData> levels;
        for (int detail = 0; detail < (shape.rounded ? kMeshDetailLevels : 1); ++detail)
            levels.push_back(shape.build(detail));
        const MeshId id = add(shape.name, std::move(levels));
        if (shape.formerName) alias(shape.formerName, id);
    }
}

MeshLibrary& MeshLibrary::of(World& world) {
    if (auto* existing = world.service<MeshLibrary>()) return *existing;
    return world.addService<MeshLibrary>();
}

MeshId MeshLibrary::add(std::string name, MeshData mesh) {
    std::vector<MeshData> levels;
    levels.push_back(std::move(mesh));
    return add(std::move(name), std::move(levels));
}

MeshId MeshLibrary::add(std::string name, std::vector<MeshData> levels, float roundRadius) {
    // level() clamps to the size minus one, so even an empty mesh needs one level.
    if (levels.empty()) levels.emplace_back();
    for (MeshData& level : levels) level = welded(hasNormals(level) ? level : withFaceNormals(level));
    // Aliases match too: adding "Box" replaces the entry named "box".
    MeshId id = find(name);
    if (!id) {
        id.index = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({name, {}, {}, 0, 0});
        ids_.emplace(std::move(name), id);
    }
    Entry& entry = entries_[id.index];
    // The last level is the finest; its bounds must be read before the move below.
    entry.bounds = boundsOf(levels.back());
    entry.detailRadius = roundRadius > 0 ? std::min(roundRadius, entry.bounds.radius) : entry.bounds.radius;
    entry.levels = std::move(levels);
    ++entry.version;
    return id;
}

void MeshLibrary::alias(std::string name, MeshId id) { ids_.emplace(std::move(name), id); }

MeshId MeshLibrary::find(std::string_view name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? MeshId{} : it->second;
}

int MeshLibrary::level(MeshId id, int detail) const {
    // Detail 3 gives 0 for the one-level box and 3 for the four-level sphere.
    return std::clamp(detail, 0, int(entries_[id.index].levels.size()) - 1);
}

}  // namespace quarn
