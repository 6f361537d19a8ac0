/*
 * Saves a built navigation mesh to a file and restores it, as a fixed header followed by a payload
 * of one grid record and then, for each tile, a record and its bytes. The writer builds the whole
 * payload in memory first, because the header carries its length. The reader checks the header and
 * the file length before it parses, and gives back no tiles at all if a check fails. The records
 * are raw memory images, so both directions depend on the same struct layout and byte order.
 */
#include "engine/nav/nav_mesh_cache.h"

#include <fmt/format.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace quarn::nav_detail {

namespace {

constexpr char kMagic[4] = {'Q', 'N', 'A', 'V'};
// Raise this when a record's layout changes; readCached refuses files that carry another number.
constexpr std::uint32_t kVersion = 2;

struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t hash;
    std::uint64_t size;  // bytes after the header
};

struct GridRecord {
    float origin[3];
    float tileWidth;
    std::int32_t maxTiles, maxPolygons;
    std::uint32_t tileCount;
};

struct TileRecord {
    std::int32_t x, z;
    std::uint64_t size;
};

template <class T>
void put(std::vector<char>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// Reads the payload front to back; every read checks that the bytes are there.
class Reader {
public:
    explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
    template <class T>
    bool get(T& value) {
        if (bytes_.size() - at_ < sizeof value) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool get(std::vector<unsigned char>& out, std::uint64_t size) {
        // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + size could for a
        // huge size read from the file.
        if (size == 0 || bytes_.size() - at_ < size) return false;
        out.assign(bytes_.begin() + at_, bytes_.begin() + at_ + size);
        at_ += size;
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<char>& bytes_;
    std::size_t at_ = 0;
};

std::optional<NavTiles> parse(const std::vector<char>& payload) {
    Reader in(payload);
    GridRecord grid{};
    if (!in.get(grid) || grid.tileCount == 0 || grid.tileCount > static_cast<std::uint32_t>(grid.maxTiles))
        return std::nullopt;
    NavTiles tiles;
    tiles.origin = {grid.origin[0], grid.origin[1], grid.origin[2]};
    tiles.tileWidth = grid.tileWidth;
    tiles.maxTiles = grid.maxTiles;
    tiles.maxPolygons = grid.maxPolygons;
    tiles.tiles.resize(grid.tileCount);
    for (NavTiles::Tile& tile : tiles.tiles) {
        TileRecord record{};
        if (!in.get(record) || !in.get(tile.data, record.size)) return std::nullopt;
        tile.x = record.x;
        tile.z = record.z;
    }
    // Leftover bytes mean the sizes do not add up: one tile of 100 bytes must give a payload of
    // exactly 28 + 16 + 100 = 144.
    if (!in.atEnd()) return std::nullopt;
    return tiles;
}

}  // namespace

std::string cachePath(const std::string& folder, std::uint64_t hash) {
    return fmt::format("{}/navmesh-{:016x}.bin", folder, hash);
}

std::optional<NavTiles> readCached(const std::string& path, std::uint64_t hash) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.version != kVersion || header.hash != hash) return std::nullopt;
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    // The header was read in full, so the file normally holds at least that much. Matching the
    // size to the real file keeps a damaged length from driving the allocation below.
    if (ec || header.size == 0 || header.size != fileSize - sizeof header) return std::nullopt;
    std::vector<char> payload(header.size);
    if (!in.read(payload.data(), static_cast<std::streamsize>(payload.size()))) return std::nullopt;
    return parse(payload);
}

bool writeCached(const std::string& path, std::uint64_t hash, const NavTiles& tiles) {
    std::vector<char> payload;
    put(payload, GridRecord{{tiles.origin.x, tiles.origin.y, tiles.origin.z},
                            tiles.tileWidth,
                            tiles.maxTiles,
                            tiles.maxPolygons,
                            static_cast<std::uint32_t>(tiles.tiles.size())});
    for (const NavTiles::Tile& tile : tiles.tiles) {
        put(payload, TileRecord{tile.x, tile.z, tile.data.size()});
        payload.insert(payload.end(), tile.data.begin(), tile.data.end());
    }
    Header header{};
    std::memcpy(header.magic, kMagic, 4);
    header.version = kVersion;
    header.hash = hash;
    header.size = payload.size();

    std::error_code ec;
    // An error here is not tested on its own: without the folder the open below fails and the
    // flush reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(payload.data(), static_cast<std::streamsize>(payload.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // all. The closing brace then closes the file before the rename, which Windows needs.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace quarn::nav_detail
