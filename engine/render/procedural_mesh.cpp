#include "engine/render/procedural_mesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

class MeshBuilder {
public:
    std::uint32_t vertex(glm::vec3 position, glm::vec2 uv) {
        mesh_.vertices.push_back({position, uv});
        mesh_.boundingRadius = std::max(mesh_.boundingRadius, glm::length(position));
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }
    // Adds the triangle facing `outward`, dropping it when it has no area (at the poles).
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
        const glm::vec3 pa = mesh_.vertices[a].position;
        const glm::vec3 n = glm::cross(mesh_.vertices[b].position - pa, mesh_.vertices[c].position - pa);
        if (glm::dot(n, n) < 1e-12f) return;
        if (glm::dot(n, outward) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    // Every shape here except the plane is convex around the origin: outward is away from it.
    void convexTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 centroid =
            (mesh_.vertices[a].position + mesh_.vertices[b].position + mesh_.vertices[c].position) / 3.0f;
        triangle(a, b, c, centroid);
    }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 outward) {
        triangle(a, b, c, outward);
        triangle(a, c, d, outward);
    }
    MeshData take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

MeshData box() {
    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0), u(0), v(0);
            normal[axis] = side;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            const glm::vec3 centre = normal * 0.5f;
            const auto corner = [&](float su, float sv) {
                return b.vertex(centre + (u * su + v * sv) * 0.5f, {(su + 1) * 0.5f, (sv + 1) * 0.5f});
            };
            b.quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), normal);
        }
    }
    return b.take();
}

MeshData plane() {
    MeshBuilder b;
    const auto corner = [&](float x, float z) { return b.vertex({x * 5, 0, z * 5}, {(x + 1) * 0.5f, (z + 1) * 0.5f}); };
    b.quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), {0, 1, 0});
    return b.take();
}

// A profile of (height, radius) points from top to bottom, revolved around the y axis.
MeshData revolve(const std::vector<glm::vec2>& profile, int segments) {
    MeshBuilder b;
    const int rows = static_cast<int>(profile.size());
    std::vector<std::uint32_t> grid;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j <= segments; ++j) {
            const float phi = glm::two_pi<float>() * float(j) / float(segments);
            const glm::vec2 p = profile[i];
            grid.push_back(b.vertex({p.y * std::cos(phi), p.x, p.y * std::sin(phi)},
                                    {float(j) / float(segments), 1.0f - float(i) / float(rows - 1)}));
        }
    }
    const auto at = [&](int i, int j) { return grid[i * (segments + 1) + j]; };
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j < segments; ++j) {
            b.convexTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            b.convexTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
    return b.take();
}

int segmentsFor(int detail) { return 8 + 4 * std::clamp(detail, 0, kMeshDetailLevels - 1); }

// Half a circle of the given radius from the top pole down, centred at height `centre`.
void appendArc(std::vector<glm::vec2>& profile, float centre, float radius, int steps, float from, float to) {
    for (int k = 0; k <= steps; ++k) {
        const float theta = from + (to - from) * float(k) / float(steps);
        profile.push_back({centre + radius * std::cos(theta), radius * std::sin(theta)});
    }
}

MeshData sphere(int detail) {
    std::vector<glm::vec2> profile;
    const int rings = segmentsFor(detail) / 2 + 2;
    appendArc(profile, 0, 0.5f, rings, 0, glm::pi<float>());
    return revolve(profile, segmentsFor(detail));
}

MeshData capsule(int detail) {
    std::vector<glm::vec2> profile;
    const int steps = segmentsFor(detail) / 4 + 1;
    appendArc(profile, 0.5f, 0.5f, steps, 0, glm::half_pi<float>());
    appendArc(profile, -0.5f, 0.5f, steps, glm::half_pi<float>(), glm::pi<float>());
    return revolve(profile, segmentsFor(detail));
}

MeshData cylinder(int detail) {
    return revolve({{1, 0}, {1, 0.5f}, {-1, 0.5f}, {-1, 0}}, segmentsFor(detail));
}

}  // namespace

MeshData buildMesh(MeshKind kind, int detail) {
    switch (kind) {
        case MeshKind::Box: return box();
        case MeshKind::Sphere: return sphere(detail);
        case MeshKind::Capsule: return capsule(detail);
        case MeshKind::Cylinder: return cylinder(detail);
        case MeshKind::Plane: return plane();
    }
    return box();
}

}  // namespace quarn
