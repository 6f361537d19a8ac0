#pragma once
// The shapes built by code that every library starts with. Sizes: unit box, 0.5-radius sphere,
// 2-high capsule and cylinder of radius 0.5, 10 x 10 plane facing up, unit-high cone of base radius
// 0.5, unit wedge (a ramp rising towards +z), unit disc facing up whose rings fade from alpha 1 at the
// centre to a quarter at the rim, octahedron with its points half a unit out, unit quad upright
// facing -z. All stand centred on the origin, flat shaded.
#include "engine/render/mesh_data.h"

#include <span>

namespace quarn {

// Level 0 is the coarsest, for things far away: a sphere there is eight faces.
inline constexpr int kMeshDetailLevels = 4;

struct BuiltInMesh {
    const char* name;
    const char* formerName;   // the capitalised name older scenes use; null when there is none
    bool rounded;             // built at each detail level (0 the coarsest); others have one level
    MeshData (*build)(int detail);
};

std::span<const BuiltInMesh> builtInMeshes();

}  // namespace quarn
