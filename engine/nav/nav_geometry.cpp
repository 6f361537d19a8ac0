/*
 * Collects the solid, unmoving surroundings of a world as triangles and derives the hash that
 * identifies a mesh built from them. Each collider is turned into triangles according to its shape
 * and moved to world space by its object's matrix; blockers become separate world-aligned boxes.
 * Winding matters throughout, because it decides whether a surface counts as ground. The hash
 * covers the raw bytes of the lists, so the order in which colliders are gathered is part of it.
 */
#include "engine/nav/nav_geometry.h"

#include "engine/nav/nav_mesh_blocker.h"
#include "engine/physics/collider.h"
#include "engine/physics/heightfield_collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quarn {

// Adds three vertices of its own, even where neighbours share corners; addVertex() with the index
// version avoids that.
void NavGeometry::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const int first = addVertex(a);
    addVertex(b);
    addVertex(c);
    addTriangle(first, first + 1, first + 2);
}

int NavGeometry::addVertex(glm::vec3 v) {
    vertices.insert(vertices.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

namespace {

// Recast keeps a triangle as walkable ground when (b - a) x (c - a) points up.
void addOutward(NavGeometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, const glm::mat4& toWorld) {
    // Exchanging two corners reverses the cross product, so callers may pass the corners in either
    // order. The test is done in local space, before the matrix is applied.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    const auto world = [&](glm::vec3 p) { return glm::vec3(toWorld * glm::vec4(p, 1)); };
    g.addTriangle(world(a), world(b), world(c));
}

void addBox(NavGeometry& g, glm::vec3 center, glm::vec3 half, const glm::mat4& toWorld) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            // The two other axes in cyclic order, so that u x v points along +axis. The corner
            // order below therefore already faces outward for side 1, and addOutward() turns it
            // for side -1.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 outward(0);
            outward[axis] = side;
            const auto corner = [&](float su, float sv) {
                glm::vec3 p = center;
                p[axis] += side * half[axis];
                p[u] += su * half[u];
                p[v] += sv * half[v];
                return p;
            };
            addOutward(g, corner(-1, -1), corner(1, -1), corner(1, 1), outward, toWorld);
            addOutward(g, corner(-1, -1), corner(1, 1), corner(-1, 1), outward, toWorld);
        }
    }
}

glm::vec3 boundingHalfExtents(const ColliderShape& s) {
    if (s.kind == ShapeKind::Box) return s.size * 0.5f;
    if (s.kind == ShapeKind::Sphere) return glm::vec3(s.radius);
    glm::vec3 half(s.radius);
    // The height includes the round ends, so half of it can't be less than the radius. Radius 0.5
    // and height 2 along y give (0.5, 1, 0.5); a height of 0.6 still gives 0.5 along y.
    half[s.axis] = std::max(s.height * 0.5f, s.radius);
    return half;
}

// The grid's samples once each, then its triangles by index; a mirroring scale keeps them facing up.
void addHeightfield(NavGeometry& g, const HeightGrid& grid, glm::vec3 center, const glm::mat4& toWorld) {
    if (!grid.valid()) return;
    const int first = g.vertexCount();
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) g.addVertex(glm::vec3(toWorld * glm::vec4(grid.point(c, r) + center, 1)));
    // A negative determinant means the matrix mirrors, which reverses the winding; swapping the
    // last two corners below turns it back.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    // Samples were added row by row, and a corner is (column, row): with 5 columns, corner (2, 1)
    // is first + 7.
    const auto index = [&](HeightGrid::Corner k) { return first + k[1] * grid.columns + k[0]; };
    for (int r = 0; r + 1 < grid.rows; ++r)
        for (int c = 0; c + 1 < grid.columns; ++c)
            for (const HeightGrid::Triangle& t : HeightGrid::cellTriangles(c, r)) {
                if (mirrored) g.addTriangle(index(t[0]), index(t[2]), index(t[1]));
                else g.addTriangle(index(t[0]), index(t[1]), index(t[2]));
            }
}

void addCollider(NavGeometry& g, const Collider& c) {
    const ColliderShape s = c.shape();
    const glm::mat4 toWorld = c.gameObject().transform().localToWorldMatrix();
    if (s.kind == ShapeKind::Heightfield) {
        addHeightfield(g, *s.grid, s.center, toWorld);
        return;
    }
    if (s.kind != ShapeKind::Mesh) {
        addBox(g, s.center, boundingHalfExtents(s), toWorld);
        return;
    }
    const auto& v = *s.vertices;
    const auto& t = *s.triangles;
    const int count = static_cast<int>(v.size());
    // An incomplete triple at the end of the list is ignored.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        // One index outside the vertex list drops the whole triangle, since reading it would run
        // past the end.
        if (std::any_of(t.begin() + i, t.begin() + i + 3, [&](int k) { return k < 0 || k >= count; })) continue;
        const auto world = [&](int k) { return glm::vec3(toWorld * glm::vec4(v[k] + s.center, 1)); };
        g.addTriangle(world(t[i]), world(t[i + 1]), world(t[i + 2]));
    }
}

// Eight bytes at a time: a large terrain's geometry is tens of megabytes, hashed on every load.
void mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Multiplying carries a changed bit only upwards, so the shift brings the high bits back down
    // before the next word.
    const auto step = [&h](std::uint64_t word) {
        h ^= word;
        h *= 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    };
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // Copied rather than read through a cast pointer, as the data need not be aligned for a
        // 64-bit word.
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        step(word);
    }
    // With no bytes left over, the size itself is the last word, so even an empty list takes one
    // step. Otherwise the remaining bytes overwrite the first bytes of it: 12 bytes make one full
    // word and a tail holding the last 4.
    std::uint64_t tail = size;
    if (i < size) std::memcpy(&tail, bytes + i, size - i);  // an empty list may have no buffer at all
    step(tail);
}

NavBox worldBox(const NavMeshBlocker& b) {
    const glm::mat4 toWorld = b.gameObject().transform().localToWorldMatrix();
    // Starting inside out lets the first corner set both ends.
    NavBox box{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose the sides: 5 is +x, -y, +z. The box around the turned
        // corners can be larger than the blocker: one 2 by 2 across, turned 45 degrees about y,
        // covers 2.83 by 2.83.
        const glm::vec3 side((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const glm::vec3 p(toWorld * glm::vec4(b.center + side * b.size, 1));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

}  // namespace

NavGeometry gatherStaticGeometry(const World& world) {
    NavGeometry g;
    // Triggers don't stop anyone, and a collider with a rigid body may move away from where the
    // mesh was built around it.
    for (const Collider* c : world.findObjectsOfType<Collider>())
        if (!c->isTrigger && !c->attachedRigidbody()) addCollider(g, *c);
    for (const NavMeshBlocker* b : world.findObjectsOfType<NavMeshBlocker>()) g.unwalkable.push_back(worldBox(*b));
    return g;
}

std::uint64_t navMeshHash(const NavGeometry& geometry, const NavMeshSettings& settings) {
    std::uint64_t h = 14695981039346656037ull;
    // Raising it changes the hash of the same scene, so meshes cached under the old number are no
    // longer asked for.
    constexpr int kFormat = 3;  // raise when the build itself changes
    mix(h, &kFormat, sizeof kFormat);
    // Copied into one float array so that no padding bytes enter the hash. A new setting that
    // affects the build has to be added here, or a mesh cached with its old value would still
    // match.
    const float s[] = {settings.agentRadius, settings.agentHeight,  settings.agentMaxClimb,
                       settings.agentMaxSlope, settings.cellSize,  settings.cellHeight,
                       settings.minRegionArea, float(settings.tileSize)};
    mix(h, s, sizeof s);
    mix(h, geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    mix(h, geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    mix(h, geometry.unwalkable.data(), geometry.unwalkable.size() * sizeof(NavBox));
    return h;
}

}  // namespace quarn
