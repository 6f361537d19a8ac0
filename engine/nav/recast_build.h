#pragma once
// Runs Recast over the geometry and packs the result as Detour's tile data (one tile).
#include "engine/nav/nav_geometry.h"

#include <string>
#include <vector>

namespace quarn::nav_detail {

// The tile's bytes, or empty with a reason when nothing walkable came out.
std::vector<unsigned char> buildTile(const NavGeometry& geometry, const NavMeshSettings& settings, std::string& error);

}  // namespace quarn::nav_detail
