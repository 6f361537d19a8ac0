#include "engine/render/shared_flat_corners.h"

#include "engine/render/procedural_mesh.h"

#include <gtest/gtest.h>

#include <array>

namespace quarn {
namespace {

using Corners = std::array<glm::vec3, 3>;

Corners cornersOf(const MeshData& mesh, std::size_t first) {
    return {mesh.vertices[mesh.indices[first]].position, mesh.vertices[mesh.indices[first + 1]].position,
            mesh.vertices[mesh.indices[first + 2]].position};
}

// The same triangle with the same winding: one is the other turned.
bool sameTriangle(const Corners& a, const Corners& b) {
    for (int turn = 0; turn < 3; ++turn)
        if (a[0] == b[turn] && a[1] == b[(turn + 1) % 3] && a[2] == b[(turn + 2) % 3]) return true;
    return false;
}

// Every shape, finest and coarsest, coloured per face so shared corners must not mix up faces: the
// triangles stay the same, in order and winding, and each ends at a corner showing its own face.
TEST(SharedFlatCorners, DrawsTheSameFacesWithEachLastCornerCarryingItsFace) {
    for (const BuiltInMesh& shape : builtInMeshes())
        for (int detail : {0, kMeshDetailLevels - 1}) {
            SCOPED_TRACE(std::string(shape.name) + " detail " + std::to_string(detail));
            MeshData flat = withFaceNormals(shape.build(detail));
            for (std::size_t i = 0; i < flat.vertices.size(); ++i)
                flat.vertices[i].colour = {float(i / 3 % 7) / 7, float(i / 3 % 5) / 5, 1, 1};
            const MeshData shared = sharedFlatCorners(flat);
            ASSERT_EQ(shared.indices.size(), flat.indices.size());
            EXPECT_LT(shared.vertices.size(), flat.vertices.size());
            for (std::size_t t = 0; t + 2 < flat.indices.size(); t += 3) {
                EXPECT_TRUE(sameTriangle(cornersOf(shared, t), cornersOf(flat, t))) << "triangle " << t / 3;
                const MeshVertex& face = flat.vertices[flat.indices[t + 2]];
                const MeshVertex& last = shared.vertices[shared.indices[t + 2]];
                EXPECT_EQ(last.normal, face.normal) << "triangle " << t / 3;
                EXPECT_EQ(last.colour, face.colour) << "triangle " << t / 3;
            }
        }
}

// A box whose faces are one colour each needs far fewer than four vertices a face.
TEST(SharedFlatCorners, ABoxSharesItsCorners) {
    const BuiltInMesh* box = nullptr;
    for (const BuiltInMesh& shape : builtInMeshes())
        if (std::string_view(shape.name) == "box") box = &shape;
    ASSERT_NE(box, nullptr);
    const MeshData welded = quarn::welded(box->build(0));
    EXPECT_EQ(welded.vertices.size(), 24u);
    EXPECT_LE(sharedFlatCorners(welded).vertices.size(), 14u);
}

}  // namespace
}  // namespace quarn
