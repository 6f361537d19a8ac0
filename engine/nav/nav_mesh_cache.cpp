#include "engine/nav/nav_mesh_cache.h"

#include <fmt/format.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace quarn::nav_detail {

namespace {

constexpr char kMagic[4] = {'Q', 'N', 'A', 'V'};
constexpr std::uint32_t kVersion = 1;

struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t hash;
    std::uint64_t size;
};

}  // namespace

std::string cachePath(const std::string& folder, std::uint64_t hash) {
    return fmt::format("{}/navmesh-{:016x}.bin", folder, hash);
}

std::optional<std::vector<unsigned char>> readCached(const std::string& path, std::uint64_t hash) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.version != kVersion || header.hash != hash) return std::nullopt;
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || header.size == 0 || header.size != fileSize - sizeof header) return std::nullopt;
    std::vector<unsigned char> tile(header.size);
    if (!in.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(tile.size()))) return std::nullopt;
    return tile;
}

bool writeCached(const std::string& path, std::uint64_t hash, const std::vector<unsigned char>& tile) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Header header{};
        std::memcpy(header.magic, kMagic, 4);
        header.version = kVersion;
        header.hash = hash;
        header.size = tile.size();
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(tile.data()), static_cast<std::streamsize>(tile.size()));
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace quarn::nav_detail
