/*
 * Maps an image's identity to a GL texture, uploading on first use and whenever the version
 * differs. Both public get() calls build a key and share the private one, which stamps the entry
 * with the current frame. endFrame() advances that frame count and drops stale entries, so a
 * returned name should be asked for again each frame, not kept.
 */
#include "engine/render/texture_cache.h"

#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"

#include <vector>

namespace quarn {

namespace {

constexpr std::int64_t kUnusedFramesBeforeRelease = 600;
// Material ids fit in 32 bits, so setting bit 32 keeps UI images apart: material 5 has key 5, UI
// image 5 has key 4294967301.
constexpr std::uint64_t kUiKeySpace = std::uint64_t(1) << 32;

void upload(GLuint name, int width, int height, const std::uint8_t* rgba, bool nearest) {
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // No mipmaps are uploaded, so the minifying filter must be one that does not use them; GL's
    // default would leave the texture incomplete.
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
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
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.name);
}

GLuint TextureCache::get(const Texture& t) {
    return get(t.id, t.version, t.width, t.height, t.rgba.data(), t.rgba.size(), t.nearestFilter);
}

GLuint TextureCache::get(const UiTexture& t) {
    return get(kUiKeySpace | t.id, t.version, t.width, t.height, t.rgba.data(), t.rgba.size(), false);
}

GLuint TextureCache::get(std::uint64_t key, std::uint32_t version, int width, int height,
                         const std::uint8_t* rgba, std::size_t bytes, bool nearest) {
    // glTexImage2D reads width * height * 4 bytes whatever the vector holds: a 3 by 2 image must
    // have exactly 24. A mismatch returns before any entry is made.
    if (width <= 0 || height <= 0 || bytes != std::size_t(width) * std::size_t(height) * 4) return white_;
    Entry& entry = entries_[key];
    entry.lastUsed = frame_;
    if (entry.name == 0 || entry.version != version) {
        if (entry.name == 0) glGenTextures(1, &entry.name);
        upload(entry.name, width, height, rgba, nearest);
        entry.version = version;
    }
    return entry.name;
}

void TextureCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 goes when the count reaches 611. erase() returns the next
        // iterator, so only the other branch advances.
        if (frame_ - it->second.lastUsed > kUnusedFramesBeforeRelease) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quarn
