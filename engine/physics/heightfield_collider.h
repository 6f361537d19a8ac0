#pragma once
// Static ground given as heights on a regular grid (terrain). The grid and its triangles are shared by
// everyone who needs the surface (physics, navigation, drawing), so all of them see the same ground.
#include "engine/physics/collider.h"

#include <array>

namespace quarn {

// Heights on a square-celled grid centred on its owner's origin: `columns` samples along x, `rows`
// along z, `cellSize` apart. Each cell is cut into two triangles along the diagonal from its
// (column + 1, row) corner to its (column, row + 1) corner, the cut the physics engine makes too.
struct HeightGrid {
    int columns = 0, rows = 0;
    float cellSize = 1;
    std::vector<float> heights;  // row after row, from the low-z edge

    bool valid() const;
    float width() const { return (columns - 1) * cellSize; }   // along x
    float length() const { return (rows - 1) * cellSize; }     // along z
    float sample(int column, int row) const { return heights[static_cast<std::size_t>(row) * columns + column]; }
    // The sample's position in the grid's space.
    glm::vec3 point(int column, int row) const;
    // The surface's height at x, z of the grid's space; outside the grid, that of its nearest edge.
    float heightAt(float x, float z) const;
    // The upward normal of the triangle under x, z.
    glm::vec3 normalAt(float x, float z) const;

    using Corner = std::array<int, 2>;  // column, row
    using Triangle = std::array<Corner, 3>;
    // The two triangles of the cell whose low corner is (column, row), wound so that
    // (b - a) x (c - a) points up.
    static std::array<Triangle, 2> cellTriangles(int column, int row);
};

class HeightfieldCollider : public Collider {
public:
    HeightGrid grid;
    // Replaces the grid; an active collider picks it up at the next physics step.
    void setGrid(HeightGrid newGrid);
    ColliderShape shape() const override;

private:
    int version_ = 0;
};

}  // namespace quarn
