#pragma once
// A model part's shapes merged into one mesh of the world's mesh library, coloured per vertex from a
// palette, so a part costs one drawn object and every copy of the model shares (and instances) it.
#include "engine/core/color.h"
#include "engine/model/model_definition.h"
#include "engine/render/mesh_library.h"
#include "engine/render/procedural_mesh.h"

#include <functional>
#include <string>

namespace quarn {

using ColourLookup = std::function<Color(const std::string& colour)>;

// The library's name for a part's mesh in a palette: "model:soldier_tan/desert/spine".
std::string partMeshName(const std::string& model, const std::string& palette, const std::string& part);

// Builds the merged mesh under `name` unless the library has it already; its detail levels follow
// the finest round shape's.
MeshId partMesh(MeshLibrary& library, const std::string& name, const ModelPart& part, const ColourLookup& colourOf);

// The scale that makes a library mesh `size` metres across (capsules and cylinders stand two high).
glm::vec3 meshScale(const std::string& mesh, glm::vec3 size);

}  // namespace quarn
