#include "engine/render/shared_flat_corners.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace quarn {

namespace {

struct PositionHash {
    std::size_t operator()(const glm::vec3& p) const {
        std::size_t h = 0;
        for (float f : {p.x, p.y, p.z}) h = h * 1000003u ^ std::hash<float>{}(f);
        return h;
    }
};

}  // namespace

MeshData sharedFlatCorners(const MeshData& mesh) {
    MeshData out;
    out.indices.reserve(mesh.indices.size());
    std::unordered_map<glm::vec3, std::vector<std::uint32_t>, PositionHash> at;
    at.reserve(mesh.vertices.size());
    std::vector<bool> carriesFace;  // per vertex of out: some face takes its normal and colour from it
    const auto add = [&](const MeshVertex& v, bool forFace) {
        const auto index = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.push_back({v.position, v.normal, v.colour, {}});
        carriesFace.push_back(forFace);
        at[v.position].push_back(index);
        return index;
    };
    const auto sameFace = [](const MeshVertex& a, const MeshVertex& b) { return a.normal == b.normal && a.colour == b.colour; };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex* corners[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]], &mesh.vertices[mesh.indices[i + 2]]};
        const MeshVertex& face = *corners[2];  // what the face shows today
        // The last corner: one that already has this face's look, else one whose look is free to
        // take, else a new vertex at the face's own last corner.
        int last = -1;
        std::uint32_t lastIndex = 0;
        for (int pass = 0; pass < 2 && last < 0; ++pass)
            for (int k = 0; k < 3 && last < 0; ++k)
                for (std::uint32_t v : at[corners[k]->position])
                    if (pass == 0 ? carriesFace[v] && sameFace(out.vertices[v], face) : !carriesFace[v]) {
                        last = k, lastIndex = v;
                        break;
                    }
        if (last < 0) {
            last = 2, lastIndex = add(face, true);
        } else if (!carriesFace[lastIndex]) {
            carriesFace[lastIndex] = true;
            out.vertices[lastIndex].normal = face.normal;
            out.vertices[lastIndex].colour = face.colour;
        }
        // Turning the triangle to end at that corner keeps its winding.
        for (int step = 1; step <= 2; ++step) {
            const MeshVertex& corner = *corners[(last + step) % 3];
            const std::vector<std::uint32_t>& there = at[corner.position];
            out.indices.push_back(there.empty() ? add(corner, false) : there.front());
        }
        out.indices.push_back(lastIndex);
    }
    return out;
}

}  // namespace quarn
