#pragma once
// The meshes a view may draw, filed so that a view visits only what lies near it: still meshes (of
// static objects) in square cells over the ground, each cell with the bounds of what it holds, and
// the moving ones in one list every view walks. A scene's drawing then costs what its views reach,
// not what it holds. Meshes join and leave as they are enabled and disabled; a still mesh that moves
// or stops being still is filed again from the world's log of static moves.
#include "engine/core/static_move_log.h"
#include "engine/render/mesh_library.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace quarn {

class MeshRenderer;
class World;

// A mesh's place in the grid; a copied component starts outside it.
struct GridSlot {
    GridSlot() = default;
    GridSlot(const GridSlot&) {}
    GridSlot& operator=(const GridSlot&) { return *this; }
    int cell = -1;  // -1: not filed
    int index = -1;
};

class CullingGrid {
public:
    // Metres along a cell's side: a view's reach covers a few dozen cells.
    static constexpr float kCellSize = 32;

    void add(MeshRenderer& mesh, const MeshLibrary& library);
    void remove(MeshRenderer& mesh);
    // Files again the meshes of the objects noted in the world's static-move log since the last call
    // (every mesh, when the log dropped notes this reader had not read).
    void catchUp(World& world, StaticMoveLog::Reader reader, const MeshLibrary& library);

    // Visits the moving meshes, then the still ones of every cell whose bounds meet the view volume
    // within `reach` of the eye.
    template <class Visit>
    void visit(const std::array<glm::vec4, 6>& planes, glm::vec3 eye, float reach, Visit&& visit) const {
        for (MeshRenderer* mesh : cells_[kMoving].members) visit(*mesh);
        for (std::size_t c = kMoving + 1; c < cells_.size(); ++c) {
            const Cell& cell = cells_[c];
            if (!cell.members.empty() && cell.meets(planes, eye, reach))
                for (MeshRenderer* mesh : cell.members) visit(*mesh);
        }
    }

    std::size_t stillCount() const;
    std::size_t movingCount() const { return cells_[kMoving].members.size(); }

private:
    static constexpr int kMoving = 0;
    struct Cell {
        std::vector<MeshRenderer*> members;
        glm::vec3 low{0}, high{0};  // bounds of the members' spheres
        bool meets(const std::array<glm::vec4, 6>& planes, glm::vec3 eye, float reach) const;
    };

    int cellFor(glm::vec3 centre);
    void place(MeshRenderer& mesh, const MeshLibrary& library);
    void refile(MeshRenderer& mesh, const MeshLibrary& library);

    std::vector<Cell> cells_{1};  // the moving list first
    std::unordered_map<std::int64_t, int> cellAt_;  // by cell column and row
};

}  // namespace quarn
