#include "engine/render/procedural_mesh.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quarn {
namespace {

struct Shape {
    glm::vec3 halfExtent;  // of the bounding box, centred on the origin
    glm::vec3 outward;     // zero: away from the origin (convex shapes); else every face's side
};

const std::map<std::string, Shape> kShapes = {
    {"box", {{0.5f, 0.5f, 0.5f}, {}}},    {"sphere", {{0.5f, 0.5f, 0.5f}, {}}},
    {"capsule", {{0.5f, 1, 0.5f}, {}}},   {"cylinder", {{0.5f, 1, 0.5f}, {}}},
    {"plane", {{5, 0, 5}, {0, 1, 0}}},    {"cone", {{0.5f, 0.5f, 0.5f}, {}}},
    {"wedge", {{0.5f, 0.5f, 0.5f}, {}}},  {"disc", {{0.5f, 0, 0.5f}, {0, 1, 0}}},
    {"octahedron", {{0.5f, 0.5f, 0.5f}, {}}}, {"quad", {{0.5f, 0.5f, 0}, {0, 0, -1}}}};

// Front faces wind so that the first two edges' cross product points out of the shape, and each
// corner carries that face's normal, so every triangle shades as one flat face.
TEST(ProceduralMesh, EveryTriangleFacesOutwardWithItsFaceNormalAtTheDocumentedSize) {
    ASSERT_EQ(builtInMeshes().size(), kShapes.size());
    for (const BuiltInMesh& builtIn : builtInMeshes()) {
        const Shape& shape = kShapes.at(builtIn.name);
        for (int detail = 0; detail < kMeshDetailLevels; ++detail) {
            const MeshData mesh = builtIn.build(detail);
            ASSERT_FALSE(mesh.indices.empty()) << builtIn.name;
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            glm::vec3 low(1e9f), high(-1e9f);
            for (const MeshVertex& v : mesh.vertices) low = glm::min(low, v.position), high = glm::max(high, v.position);
            EXPECT_LT(glm::length(high - shape.halfExtent), 1e-4f) << builtIn.name;
            EXPECT_LT(glm::length(low + shape.halfExtent), 1e-4f) << builtIn.name;
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const MeshVertex& a = mesh.vertices[mesh.indices[i]];
                const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
                const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
                const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                // The wedge's slope passes through the origin: its outward side is judged from the
                // middle of the solid below it.
                const glm::vec3 inside = builtIn.name == std::string("wedge") ? glm::vec3(0, -0.2f, 0.2f) : glm::vec3(0);
                const glm::vec3 outward = shape.outward != glm::vec3(0)
                                              ? shape.outward
                                              : (a.position + b.position + c.position) / 3.0f - inside;
                ASSERT_GT(glm::dot(face, outward), 0) << builtIn.name << " triangle " << i / 3;
                for (const MeshVertex* corner : {&a, &b, &c})
                    ASSERT_LT(glm::distance(corner->normal, glm::normalize(face)), 1e-4f) << builtIn.name;
            }
        }
    }
}

TEST(ProceduralMesh, RoundShapesGainSegmentsWithDetail) {
    for (const BuiltInMesh& builtIn : builtInMeshes()) {
        for (int detail = 1; detail < kMeshDetailLevels; ++detail) {
            const std::size_t coarser = builtIn.build(detail - 1).indices.size(), finer = builtIn.build(detail).indices.size();
            if (builtIn.rounded) EXPECT_LT(coarser, finer) << builtIn.name << " at " << detail;
            else EXPECT_EQ(coarser, finer) << builtIn.name << " at " << detail;
        }
    }
    EXPECT_EQ(kShapes.size(), builtInMeshes().size());
}

}  // namespace
}  // namespace quarn
