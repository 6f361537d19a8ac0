#pragma once
// Built navigation meshes on disk, one file per geometry hash, so reloading a scene skips Recast.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarn::nav_detail {

std::string cachePath(const std::string& folder, std::uint64_t hash);
// The cached tile, or nothing when the file is missing or not one of ours for this hash.
std::optional<std::vector<unsigned char>> readCached(const std::string& path, std::uint64_t hash);
// Written beside and renamed into place, so a crash never leaves half a file under the real name.
bool writeCached(const std::string& path, std::uint64_t hash, const std::vector<unsigned char>& tile);

}  // namespace quarn::nav_detail
