#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in screen pixels
// (origin bottom-left), grouped into batches that share a texture, drawn in order after the 3D pass.
#include <cstdint>
#include <memory>
#include <vector>

namespace quarn {

// A CPU-side RGBA8 image the renderer uploads once per version (font atlas, icons, white pixel).
struct UiTexture {
    std::uint32_t id = 0;
    std::uint32_t version = 0;  // bumped when pixels change
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Optional, one entry a row: the version that last changed the row. With it a copy made at an
    // older version sends only the rows changed since (new glyphs), not the whole image again.
    std::vector<std::uint32_t> rowVersions;

    // Bumps the version and marks rows [first, end) as changed by it.
    void markRowsChanged(int first, int end);
};

// An id no other UI texture of the process has, so the renderer keeps each one's copy apart.
std::uint32_t newUiTextureId();

struct UiVertex {
    float x, y;     // pixels
    float u, v;
    std::uint8_t r, g, b, a;
};

struct UiBatch {
    std::shared_ptr<const UiTexture> texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    void clear() { vertices.clear(), indices.clear(), batches.clear(); }
};

}  // namespace quarn
