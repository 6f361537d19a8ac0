#include "engine/nav/nav_geometry.h"

#include "engine/physics/collider.h"

#include <algorithm>
#include <cstring>

namespace quarn {

void NavGeometry::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const int first = vertexCount();
    for (glm::vec3 v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

namespace {

// Recast keeps a triangle as walkable ground when (b - a) x (c - a) points up.
void addOutward(NavGeometry& g, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, const glm::mat4& toWorld) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    const auto world = [&](glm::vec3 p) { return glm::vec3(toWorld * glm::vec4(p, 1)); };
    g.addTriangle(world(a), world(b), world(c));
}

void addBox(NavGeometry& g, glm::vec3 center, glm::vec3 half, const glm::mat4& toWorld) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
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
    half[s.axis] = std::max(s.height * 0.5f, s.radius);
    return half;
}

void addCollider(NavGeometry& g, const Collider& c) {
    const ColliderShape s = c.shape();
    const glm::mat4 toWorld = c.gameObject().transform().localToWorldMatrix();
    if (s.kind != ShapeKind::Mesh) {
        addBox(g, s.center, boundingHalfExtents(s), toWorld);
        return;
    }
    const auto& v = *s.vertices;
    const auto& t = *s.triangles;
    const int count = static_cast<int>(v.size());
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (std::any_of(t.begin() + i, t.begin() + i + 3, [&](int k) { return k < 0 || k >= count; })) continue;
        const auto world = [&](int k) { return glm::vec3(toWorld * glm::vec4(v[k] + s.center, 1)); };
        g.addTriangle(world(t[i]), world(t[i + 1]), world(t[i + 2]));
    }
}

void fnv(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
}

}  // namespace

NavGeometry gatherStaticGeometry(const World& world) {
    NavGeometry g;
    for (const Collider* c : world.findObjectsOfType<Collider>())
        if (!c->isTrigger && !c->attachedRigidbody()) addCollider(g, *c);
    return g;
}

std::uint64_t navMeshHash(const NavGeometry& geometry, const NavMeshSettings& settings) {
    std::uint64_t h = 14695981039346656037ull;
    constexpr int kFormat = 1;  // raise when the build itself changes
    fnv(h, &kFormat, sizeof kFormat);
    const float s[] = {settings.agentRadius, settings.agentHeight, settings.agentMaxClimb, settings.agentMaxSlope,
                       settings.cellSize, settings.cellHeight, settings.minRegionArea};
    fnv(h, s, sizeof s);
    fnv(h, geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    fnv(h, geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    return h;
}

}  // namespace quarn
