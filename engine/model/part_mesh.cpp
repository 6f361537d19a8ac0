#include "engine/model/part_mesh.h"

#include "engine/render/shared_flat_corners.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace quarn {

std::string partMeshName(const std::string& model, const std::string& palette, const std::string& part) {
    return "model:" + model + "/" + palette + "/" + part;
}

glm::vec3 meshScale(const std::string& mesh, glm::vec3 size) {
    if (mesh == "capsule" || mesh == "cylinder") return {size.x, size.y * 0.5f, size.z};
    return size;
}

namespace {

constexpr float kDetailShapeShare = 0.3f;

void append(MeshData& into, const MeshData& shapeMesh, const glm::mat4& placed, Color colour) {
    // Sizes may differ per axis, and then the inverse transpose is what keeps normals square to
    // their faces; it needs a scale without zeros.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(placed)));
    // Taken before the vertices go in: after a shape with 24 vertices, the next one's index 0
    // becomes 24.
    const auto first = static_cast<std::uint32_t>(into.vertices.size());
    for (MeshVertex v : shapeMesh.vertices) {
        v.position = glm::vec3(placed * glm::vec4(v.position, 1));
        v.normal = glm::normalize(normals * v.normal);
        v.colour = {v.colour.r * colour.r, v.colour.g * colour.g, v.colour.b * colour.b, v.colour.a * colour.a};
        into.vertices.push_back(v);
    }
    for (std::uint32_t i : shapeMesh.indices) into.indices.push_back(first + i);
}

}  // namespace

MeshId partMesh(MeshLibrary& library, const std::string& name, const ModelPart& part, const ColourLookup& colourOf) {
    if (MeshId id = library.find(name)) return id;
    struct Placed {
        MeshId mesh;
        glm::mat4 matrix;
        Color colour;
        float extent;  // the shape's largest side
    };
    std::vector<Placed> shapes;
    int levels = 1;
    for (const ModelShape& shape : part.shapes) {
        const MeshId mesh = library.find(shape.mesh);
        if (!mesh) continue;  // the model file only names built-in meshes
        const glm::mat4 matrix = glm::translate(glm::mat4(1), shape.position) * glm::mat4_cast(shape.rotation) *
                                 glm::scale(glm::mat4(1), meshScale(shape.mesh, shape.size));
        const glm::vec3 size = meshScale(shape.mesh, shape.size);
        shapes.push_back({mesh, matrix, colourOf(shape.colour), std::max({size.x, size.y, size.z})});
        levels = std::max(levels, library.level(mesh, kMeshDetailLevels - 1) + 1);
    }
    // Far away, the details of a part (buckles, pouches, eyes) are a pixel or two: the coarsest
    // level leaves out the shapes much smaller than the part's largest one.
    float largest = 0;
    for (const Placed& s : shapes) largest = std::max(largest, s.extent);
    const auto isDetail = [&](const Placed& s) { return s.extent < kDetailShapeShare * largest; };
    if (std::any_of(shapes.begin(), shapes.end(), isDetail)) levels = std::max(levels, 2);
    std::vector<MeshData> merged(static_cast<std::size_t>(levels));
    for (int detail = 0; detail < levels; ++detail) {
        for (const Placed& s : shapes)
            if (detail > 0 || !isDetail(s)) append(merged[detail], library.data(s.mesh, detail), s.matrix, s.colour);
        merged[detail] = sharedFlatCorners(merged[detail]);  // models are drawn in vertex colours only
    }
    // The finer levels refine the round shapes: the largest of them chooses the level drawn.
    float roundExtent = 0;
    for (const Placed& s : shapes)
        if (library.level(s.mesh, kMeshDetailLevels - 1) > 0) roundExtent = std::max(roundExtent, s.extent);
    return library.add(name, std::move(merged), roundExtent * 0.5f);
}

}  // namespace quarn
