#pragma once
// The world's named meshes: the built-in shapes plus any mesh code or content adds. Renderers refer
// to meshes by name; adding under a name that exists replaces that mesh everywhere it is drawn.
// One per world, made on first use; it needs no graphics backend.
#include "engine/render/mesh_data.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quarn {

class World;

struct MeshId {
    std::uint32_t index = ~0u;
    bool valid() const { return index != ~0u; }
    explicit operator bool() const { return valid(); }
    friend bool operator==(MeshId, MeshId) = default;
};

class MeshLibrary {
public:
    MeshLibrary();
    static MeshLibrary& of(World& world);

    // Normals left at zero become face normals; equal vertices are merged. Replacing keeps the name's id.
    MeshId add(std::string name, MeshData mesh);
    // A mesh with several detail levels, the coarsest first. `roundRadius`: the radius of the
    // largest round shape the finer levels refine, where that is less than the whole mesh (a wall
    // of sandbags is refined bag by bag); 0 for the whole mesh's bounds.
    MeshId add(std::string name, std::vector<MeshData> levels, float roundRadius = 0);
    // Invalid for a name nothing was added under.
    MeshId find(std::string_view name) const;

    // The level nearest `detail` the mesh has (ids must be valid).
    int level(MeshId id, int detail) const;
    const MeshData& data(MeshId id, int detail) const { return entries_[id.index].levels[std::size_t(level(id, detail))]; }
    const MeshBounds& bounds(MeshId id) const { return entries_[id.index].bounds; }
    // The size that chooses the detail level drawn: the round shape's radius, or the bounds'.
    float detailRadius(MeshId id) const { return entries_[id.index].detailRadius; }
    const std::string& name(MeshId id) const { return entries_[id.index].name; }
    // Goes up each time the mesh is replaced, so copies on the GPU know to refresh.
    std::uint32_t version(MeshId id) const { return entries_[id.index].version; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        std::vector<MeshData> levels;
        MeshBounds bounds;
        float detailRadius = 0;
        std::uint32_t version = 0;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void alias(std::string name, MeshId id);

    std::vector<Entry> entries_;
    std::unordered_map<std::string, MeshId, NameHash, std::equal_to<>> ids_;
};

}  // namespace quarn
