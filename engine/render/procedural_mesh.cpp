#include "engine/render/procedural_mesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

class MeshBuilder {
public:
    std::uint32_t vertex(glm::vec3 position, glm::vec2 uv) {
        mesh_.vertices.push_back({position, glm::vec3(0), Color{}, uv});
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
    // The round shapes are convex around the origin: outward is away from it.
    void convexTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 centroid =
            (mesh_.vertices[a].position + mesh_.vertices[b].position + mesh_.vertices[c].position) / 3.0f;
        triangle(a, b, c, centroid);
    }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 outward) {
        triangle(a, b, c, outward);
        triangle(a, c, d, outward);
    }
    MeshData take() { return withFaceNormals(mesh_); }

private:
    MeshData mesh_;
};

MeshData box(int) {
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

MeshData plane(int) {
    MeshBuilder b;
    const auto corner = [&](float x, float z) { return b.vertex({x * 5, 0, z * 5}, {(x + 1) * 0.5f, (z + 1) * 0.5f}); };
    b.quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), {0, 1, 0});
    return b.take();
}

// A unit square standing upright, its front towards -z: a sprite turned to face the camera.
MeshData quad(int) {
    MeshBuilder b;
    const auto corner = [&](float x, float y) { return b.vertex({x * 0.5f, y * 0.5f, 0}, {(x + 1) * 0.5f, (y + 1) * 0.5f}); };
    b.quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), {0, 0, -1});
    return b.take();
}

// The ramp fills the half of the unit cube below the plane through its front-bottom and
// back-top edges.
MeshData wedge(int) {
    MeshBuilder b;
    const auto at = [&](float x, float y, float z) { return b.vertex({x, y, z}, {x + 0.5f, z + 0.5f}); };
    const std::uint32_t frontLeft = at(-0.5f, -0.5f, -0.5f), frontRight = at(0.5f, -0.5f, -0.5f);
    const std::uint32_t backLeft = at(-0.5f, -0.5f, 0.5f), backRight = at(0.5f, -0.5f, 0.5f);
    const std::uint32_t topLeft = at(-0.5f, 0.5f, 0.5f), topRight = at(0.5f, 0.5f, 0.5f);
    b.quad(frontLeft, frontRight, backRight, backLeft, {0, -1, 0});
    b.quad(backLeft, backRight, topRight, topLeft, {0, 0, 1});
    b.quad(frontLeft, frontRight, topRight, topLeft, {0, 1, -1});
    b.triangle(frontLeft, backLeft, topLeft, {-1, 0, 0});
    b.triangle(frontRight, backRight, topRight, {1, 0, 0});
    return b.take();
}

// Eight faces around the origin, points half a unit out along each axis: a low-poly puff that reads
// the same from every side (smoke, dust, fire).
MeshData octahedron(int) {
    MeshBuilder b;
    const glm::vec3 tips[] = {{0.5f, 0, 0}, {0, 0, 0.5f}, {-0.5f, 0, 0}, {0, 0, -0.5f}};
    for (float y : {0.5f, -0.5f})
        for (int i = 0; i < 4; ++i)
            b.convexTriangle(b.vertex({0, y, 0}, {0.5f, y + 0.5f}), b.vertex(tips[i], {0, 0.5f}), b.vertex(tips[(i + 1) % 4], {1, 0.5f}));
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

int segmentsFor(int detail) {
    static constexpr int kSegments[kMeshDetailLevels] = {4, 8, 12, 16};  // quarters keep the axes
    return kSegments[std::clamp(detail, 0, kMeshDetailLevels - 1)];
}

// Part of a circle of the given radius centred at height `centre`, from angle `from` to `to`
// measured from the top.
void appendArc(std::vector<glm::vec2>& profile, float centre, float radius, int steps, float from, float to) {
    for (int k = 0; k <= steps; ++k) {
        const float theta = from + (to - from) * float(k) / float(steps);
        profile.push_back({centre + radius * std::cos(theta), radius * std::sin(theta)});
    }
}

MeshData sphere(int detail) {
    std::vector<glm::vec2> profile;
    const int rings = std::max(2, segmentsFor(detail) / 2);
    appendArc(profile, 0, 0.5f, rings, 0, glm::pi<float>());
    return revolve(profile, segmentsFor(detail));
}

MeshData capsule(int detail) {
    std::vector<glm::vec2> profile;
    const int steps = std::max(1, segmentsFor(detail) / 4);
    appendArc(profile, 0.5f, 0.5f, steps, 0, glm::half_pi<float>());
    appendArc(profile, -0.5f, 0.5f, steps, glm::half_pi<float>(), glm::pi<float>());
    return revolve(profile, segmentsFor(detail));
}

MeshData cylinder(int detail) { return revolve({{1, 0}, {1, 0.5f}, {-1, 0.5f}, {-1, 0}}, segmentsFor(detail)); }

MeshData cone(int detail) { return revolve({{0.5f, 0}, {-0.5f, 0.5f}, {-0.5f, 0}}, segmentsFor(detail)); }

// A flat round disc facing up in three rings, opaque at the centre and fainter towards the rim
// (soft shadows); each face has one alpha, as faces are shaded flat.
MeshData disc(int detail) {
    MeshBuilder b;
    const int segments = segmentsFor(detail) * 2;
    constexpr float kRings[] = {0.25f, 0.4f, 0.5f};
    const auto at = [&](float radius, int j) {
        const float phi = glm::two_pi<float>() * float(j) / float(segments);
        return b.vertex({radius * std::cos(phi), 0, radius * std::sin(phi)}, {0.5f + radius * std::cos(phi), 0.5f + radius * std::sin(phi)});
    };
    const std::uint32_t centre = b.vertex({0, 0, 0}, {0.5f, 0.5f});
    for (int j = 0; j < segments; ++j) {
        b.triangle(centre, at(kRings[0], j), at(kRings[0], j + 1), {0, 1, 0});
        for (int ring = 1; ring < 3; ++ring)
            b.quad(at(kRings[ring - 1], j), at(kRings[ring], j), at(kRings[ring], j + 1), at(kRings[ring - 1], j + 1), {0, 1, 0});
    }
    MeshData mesh = b.take();
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const float middle = glm::length(mesh.vertices[i].position + mesh.vertices[i + 1].position + mesh.vertices[i + 2].position) / 3;
        const float alpha = middle < kRings[0] ? 1.0f : middle < kRings[1] ? 0.6f : 0.25f;
        for (std::size_t corner = i; corner < i + 3; ++corner) mesh.vertices[corner].colour.a = alpha;
    }
    return mesh;
}

}  // namespace

std::span<const BuiltInMesh> builtInMeshes() {
    static const BuiltInMesh meshes[] = {
        {"box", "Box", false, box},
        {"sphere", "Sphere", true, sphere},
        {"capsule", "Capsule", true, capsule},
        {"cylinder", "Cylinder", true, cylinder},
        {"plane", "Plane", false, plane},
        {"cone", nullptr, true, cone},
        {"wedge", nullptr, false, wedge},
        {"disc", nullptr, true, disc},
        {"octahedron", nullptr, false, octahedron},
        {"quad", nullptr, false, quad},
    };
    return meshes;
}

}  // namespace quarn
