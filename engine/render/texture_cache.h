#pragma once
// GPU copies of CPU images (material textures and UI textures): uploaded again when their version
// changes (a UI texture that keeps its rows' versions sends only the changed rows), released when
// unused for a few seconds of frames.
#include "engine/render/gl.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace quarn {

struct Texture;
struct UiTexture;

class TextureCache {
public:
    TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // A texture whose pixels do not match its size draws as plain white.
    GLuint get(const Texture& texture);
    GLuint get(const UiTexture& texture);
    void endFrame();

private:
    struct Copy {
        GLuint name = 0;  // 0 until the first upload
        std::uint32_t version = 0;
        glm::ivec2 size{0};
    };
    // A changed image goes into the copy the last frame did not draw with: the renderer lets only
    // that one frame still be in the GPU's hands, so the upload never waits for it.
    struct Entry {
        Copy copies[2];
        int current = 0;
        std::int64_t lastUsed = 0;
    };
    // `rowVersions`, where the image keeps them, let a copy of the same size take only the changed rows.
    GLuint get(std::uint64_t key, std::uint32_t version, int width, int height, const std::uint8_t* rgba,
               std::size_t bytes, bool nearest, const std::vector<std::uint32_t>* rowVersions);
    static void updateChangedRows(const Copy& copy, int width, const std::vector<std::uint32_t>& rowVersions,
                                  const std::uint8_t* rgba);
    static void release(Entry& entry);

    GLuint white_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::int64_t frame_ = 0;
};

}  // namespace quarn
