#pragma once
// Runs Recast over the geometry tile by tile and packs each tile as Detour's tile data.
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_tiles.h"

#include <string>

namespace quarn::nav_detail {

// The tiles with something walkable on them, or none with a reason when nothing walkable came out
// or a tile could not be built.
NavTiles buildTiles(const NavGeometry& geometry, const NavMeshSettings& settings, std::string& error);

}  // namespace quarn::nav_detail
