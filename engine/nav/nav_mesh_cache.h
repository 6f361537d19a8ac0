#pragma once
// Built navigation meshes on disk, one file per geometry hash, so reloading a scene skips Recast.
#include "engine/nav/nav_tiles.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quarn::nav_detail {

std::string cachePath(const std::string& folder, std::uint64_t hash);
// The cached tiles, or nothing when the file is missing, damaged or not one of ours for this hash.
std::optional<NavTiles> readCached(const std::string& path, std::uint64_t hash);
// Written beside and renamed into place, so a crash never leaves half a file under the real name.
bool writeCached(const std::string& path, std::uint64_t hash, const NavTiles& tiles);

}  // namespace quarn::nav_detail
