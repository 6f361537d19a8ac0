/*
 * Hands out GL texture names for CPU images and uploads pixels when the version asked for differs
 * from the one the current copy holds. Both public get() overloads end in the private one, which
 * turns to an entry's other copy and chooses between a full upload and a band of rows. A hit binds
 * nothing, so the caller binds the returned name itself. endFrame() advances the frame count that
 * get() stamps into entries, and releases by it.
 */
#include "engine/render/texture_cache.h"

#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <vector>

namespace quarn {

namespace {

// An entry last used in frame 0 is kept while frame_ is at most 600 and goes when endFrame() makes
// it 601.
constexpr std::int64_t kUnusedFramesBeforeRelease = 600;
// Sets bit 32, above the 32-bit ids of material textures: id 5 is key 5 for a material but
// 4294967301 for a UI texture, so the two never share an entry.
constexpr std::uint64_t kUiKeySpace = std::uint64_t(1) << 32;

void upload(GLuint name, int width, int height, const std::uint8_t* rgba, bool nearest) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is uploaded, and GL's default minifying filter reads mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

TextureCache::TextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    upload(white_, 1, 1, white, true);
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &white_);
    for (auto& [key, entry] : entries_) release(entry);
}

GLuint TextureCache::get(const Texture& t) {
    return get(t.id, t.version, t.width, t.height, t.rgba.data(), t.rgba.size(), t.nearestFilter, nullptr);
}

GLuint TextureCache::get(const UiTexture& t) {
    const bool rowsKept = t.rowVersions.size() == std::size_t(std::max(t.height, 0));
    return get(kUiKeySpace | t.id, t.version, t.width, t.height, t.rgba.data(), t.rgba.size(), false,
               rowsKept ? &t.rowVersions : nullptr);
}

GLuint TextureCache::get(std::uint64_t key, std::uint32_t version, int width, int height, const std::uint8_t* rgba,
                         std::size_t bytes, bool nearest, const std::vector<std::uint32_t>* rowVersions) {
    // Comes before entries_ is touched, so a mismatched image makes no entry and the upload cannot
    // read past the end of rgba.
    if (width <= 0 || height <= 0 || bytes != std::size_t(width) * std::size_t(height) * 4) return white_;
    Entry& entry = entries_[key];
    entry.lastUsed = frame_;
    if (entry.copies[entry.current].name != 0) {
        if (entry.copies[entry.current].version == version) return entry.copies[entry.current].name;
        // A frame still being drawn may read the current copy: writing it would wait for that frame.
        entry.current ^= 1;
    }
    // Versions 1, 2 and 3 asked for in turn go to copies 0, 1 and 0. Copy 0 then still holds
    // version 1, so its rows are compared with its own version and the changes of both 2 and 3 are
    // sent.
    Copy& copy = entry.copies[entry.current];
    if (copy.name != 0 && rowVersions && copy.size == glm::ivec2(width, height)) {
        updateChangedRows(copy, width, *rowVersions, rgba);
    } else {
        if (copy.name == 0) glGenTextures(1, &copy.name);
        upload(copy.name, width, height, rgba, nearest);
        copy.size = {width, height};
    }
    copy.version = version;
    return copy.name;
}

// Sends the band of rows from the first to the last changed since the copy's version.
void TextureCache::updateChangedRows(const Copy& copy, int width, const std::vector<std::uint32_t>& rowVersions,
                                     const std::uint8_t* rgba) {
    const auto changed = [&](std::uint32_t rowVersion) { return rowVersion > copy.version; };
    const auto first = std::find_if(rowVersions.begin(), rowVersions.end(), changed);
    if (first == rowVersions.end()) return;
    // base() of the reverse match is one past the last changed row: with rows 3 and 7 changed, row
    // is 3 and rows is 5, the unchanged rows between included.
    const auto last = std::find_if(rowVersions.rbegin(), rowVersions.rend(), changed).base();
    const auto row = GLint(first - rowVersions.begin()), rows = GLsizei(last - first);
    glBindTexture(GL_TEXTURE_2D, copy.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba + std::size_t(row) * std::size_t(width) * 4);
}

void TextureCache::release(Entry& entry) {
    for (Copy& copy : entry.copies)
        if (copy.name != 0) glDeleteTextures(1, &copy.name);
}

void TextureCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFramesBeforeRelease) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quarn
