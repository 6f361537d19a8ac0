#include "engine/render/procedural_mesh.h"

#include <gtest/gtest.h>

namespace quarn {
namespace {

struct Shape {
    MeshKind kind;
    const char* name;
    glm::vec3 halfExtent;  // of the bounding box
    float radius;          // of the bounding sphere around the origin
};

const Shape kShapes[] = {{MeshKind::Box, "box", {0.5f, 0.5f, 0.5f}, 0.866f},
                         {MeshKind::Sphere, "sphere", {0.5f, 0.5f, 0.5f}, 0.5f},
                         {MeshKind::Capsule, "capsule", {0.5f, 1, 0.5f}, 1},
                         {MeshKind::Cylinder, "cylinder", {0.5f, 1, 0.5f}, 1.118f},
                         {MeshKind::Plane, "plane", {5, 0, 5}, 7.071f}};

// Front faces wind so that the first two edges' cross product points out of the shape (every shape
// is convex around the origin; the plane faces up).
TEST(ProceduralMesh, EveryTriangleFacesOutwardAndTheSizesAreUnitysOwn) {
    for (const Shape& shape : kShapes) {
        for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
            const MeshData mesh = buildMesh(shape.kind, detail);
            ASSERT_FALSE(mesh.indices.empty()) << shape.name;
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            glm::vec3 low(1e9f), high(-1e9f);
            for (const MeshVertex& v : mesh.vertices) low = glm::min(low, v.position), high = glm::max(high, v.position);
            EXPECT_LT(glm::length(high - shape.halfExtent), 1e-4f) << shape.name;
            EXPECT_LT(glm::length(low + shape.halfExtent), 1e-4f) << shape.name;
            EXPECT_NEAR(mesh.boundingRadius, shape.radius, 1e-3f) << shape.name;
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
                const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
                const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
                const glm::vec3 outward = shape.kind == MeshKind::Plane ? glm::vec3(0, 1, 0) : (a + b + c) / 3.0f;
                ASSERT_GT(glm::dot(glm::cross(b - a, c - a), outward), 0) << shape.name << " triangle " << i / 3;
            }
        }
    }
}

TEST(ProceduralMesh, RoundShapesGainSegmentsWithDetail) {
    for (MeshKind kind : {MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder}) {
        EXPECT_LT(buildMesh(kind, 0).indices.size(), buildMesh(kind, 1).indices.size());
        EXPECT_LT(buildMesh(kind, 1).indices.size(), buildMesh(kind, 2).indices.size());
    }
    EXPECT_EQ(buildMesh(MeshKind::Box, 0).indices.size(), 36u);
    EXPECT_EQ(buildMesh(MeshKind::Box, 2).indices.size(), 36u);
}

}  // namespace
}  // namespace quarn
