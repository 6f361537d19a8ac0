/*
 * Answers height and normal queries on a grid and describes that grid to the physics code. A query
 * checks valid(), then locate turns x and z into a cell and fractions, which pick one of the
 * cell's two triangles. heightAt interpolates on that triangle, while normalAt takes its corners
 * from cellTriangles, so both must agree on the diagonal. The collider's description points at its
 * own grid and carries a version number.
 */
#include "engine/physics/heightfield_collider.h"

#include "engine/scene/reflection.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

// Where x, z falls on the grid: the cell's low corner and the fractions across it.
struct CellSpot {
    int column = 0, row = 0;
    float u = 0, v = 0;
    // A spot exactly on the diagonal counts as the lower triangle; both triangles give the same
    // height there.
    bool upperTriangle() const { return u + v > 1; }
};

// Needs a valid grid. With 5 columns and cell size 2, x = 3 gives gx = 3.5, so column 3 and u =
// 0.5. At the far edge, x = 4 gives gx = 4, but the column stops at 3 with u = 1, so column + 1
// stays inside the grid.
CellSpot locate(const HeightGrid& g, float x, float z) {
    const float gx = std::clamp(x / g.cellSize + (g.columns - 1) * 0.5f, 0.0f, float(g.columns - 1));
    const float gz = std::clamp(z / g.cellSize + (g.rows - 1) * 0.5f, 0.0f, float(g.rows - 1));
    CellSpot s;
    s.column = std::min(static_cast<int>(gx), g.columns - 2);
    s.row = std::min(static_cast<int>(gz), g.rows - 2);
    s.u = gx - s.column;
    s.v = gz - s.row;
    return s;
}

}  // namespace

bool HeightGrid::valid() const {
    // The product is taken in size_t so that large dimensions do not overflow int.
    return columns >= 2 && rows >= 2 && cellSize > 0 &&
           heights.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
}

glm::vec3 HeightGrid::point(int column, int row) const {
    return {(column - (columns - 1) * 0.5f) * cellSize, sample(column, row), (row - (rows - 1) * 0.5f) * cellSize};
}

float HeightGrid::heightAt(float x, float z) const {
    if (!valid()) return 0;
    const CellSpot s = locate(*this, x, z);
    const float h00 = sample(s.column, s.row), h10 = sample(s.column + 1, s.row);
    const float h01 = sample(s.column, s.row + 1), h11 = sample(s.column + 1, s.row + 1);
    // With h00 = 0, h10 = 2, h01 = 4, u = 0.25 and v = 0.5, this gives 0.5 + 2 = 2.5.
    if (!s.upperTriangle()) return h00 + s.u * (h10 - h00) + s.v * (h01 - h00);
    // The upper triangle lacks the low corner, so it is measured back from h11.
    return h11 + (1 - s.u) * (h01 - h11) + (1 - s.v) * (h10 - h11);
}

glm::vec3 HeightGrid::normalAt(float x, float z) const {
    if (!valid()) return {0, 1, 0};
    const CellSpot s = locate(*this, x, z);
    const Triangle t = cellTriangles(s.column, s.row)[s.upperTriangle() ? 1 : 0];
    const glm::vec3 a = point(t[0][0], t[0][1]), b = point(t[1][0], t[1][1]), c = point(t[2][0], t[2][1]);
    return glm::normalize(glm::cross(b - a, c - a));
}

std::array<HeightGrid::Triangle, 2> HeightGrid::cellTriangles(int column, int row) {
    const Corner low{column, row}, right{column + 1, row}, far{column, row + 1}, high{column + 1, row + 1};
    // The order matters: normalAt takes index 0 as the lower triangle and 1 as the upper.
    return {Triangle{low, far, right}, Triangle{right, far, high}};
}

void HeightfieldCollider::setGrid(HeightGrid newGrid) {
    grid = std::move(newGrid);
    // The grid's address stays the same, so this is what reveals that its contents were replaced.
    ++version_;
}

ColliderShape HeightfieldCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Heightfield;
    s.center = center;
    s.grid = &grid;
    s.meshVersion = version_;
    return s;
}

namespace {
const bool registered = [] {
    reflectRecord<HeightGrid>("HeightGrid")
        .field("columns", &HeightGrid::columns)
        .field("rows", &HeightGrid::rows)
        .field("cellSize", &HeightGrid::cellSize)
        .field("heights", &HeightGrid::heights);
    reflectComponent<HeightfieldCollider>("HeightfieldCollider").inherits<Collider>().field("grid", &HeightfieldCollider::grid);
    return true;
}();
}  // namespace

}  // namespace quarn
