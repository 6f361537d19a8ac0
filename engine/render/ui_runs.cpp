#include "engine/render/ui_runs.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

// Larger texel areas are not searched: drawing them sampled is right anyway.
constexpr long kLargestPlainArea = 64 * 64;

bool whiteOpaque(const UiTexture& texture, int x, int y) {
    const std::size_t at = (std::size_t(y) * std::size_t(texture.width) + std::size_t(x)) * 4;
    return texture.rgba[at] == 255 && texture.rgba[at + 1] == 255 && texture.rgba[at + 2] == 255 && texture.rgba[at + 3] == 255;
}

// The texels a linear filter may read for coordinates from `low` to `high` along an axis of `size`
// texels; false when they reach past an edge, where the texture wraps to its far side.
bool texelSpan(float low, float high, int size, int& first, int& last) {
    first = int(std::floor(low * float(size) - 0.5f));
    last = int(std::floor(high * float(size) - 0.5f)) + 1;
    return first >= 0 && last < size;
}

// Whether every texel the triangle's texture coordinates reach is opaque white, so sampling
// gives exactly 1 everywhere in it.
bool readsOnlyWhite(const UiTexture& texture, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() != std::size_t(texture.width) * std::size_t(texture.height) * 4)
        return false;
    int x0, x1, y0, y1;
    if (!texelSpan(std::min({a.u, b.u, c.u}), std::max({a.u, b.u, c.u}), texture.width, x0, x1) ||
        !texelSpan(std::min({a.v, b.v, c.v}), std::max({a.v, b.v, c.v}), texture.height, y0, y1))
        return false;
    if (long(x1 - x0 + 1) * long(y1 - y0 + 1) > kLargestPlainArea) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!whiteOpaque(texture, x, y)) return false;
    return true;
}

void addTriangle(const UiBatch& batch, std::uint32_t index, bool sampled, bool blended, std::vector<UiRun>& runs) {
    if (!runs.empty()) {
        UiRun& last = runs.back();
        if (last.batch == &batch && last.sampled == sampled && last.blended == blended && last.firstIndex + last.indexCount == index) {
            last.indexCount += 3;
            return;
        }
    }
    runs.push_back({&batch, index, 3, sampled, blended});
}

}  // namespace

void cutUiRuns(const UiDrawList& list, std::vector<UiRun>& runs) {
    runs.clear();
    for (const UiBatch& batch : list.batches) {
        if (batch.indexCount == 0 || std::size_t(batch.firstIndex) + batch.indexCount > list.indices.size()) continue;
        const std::uint32_t end = batch.firstIndex + batch.indexCount;
        if (std::any_of(list.indices.begin() + batch.firstIndex, list.indices.begin() + end,
                        [&](std::uint32_t v) { return v >= list.vertices.size(); }))
            continue;
        for (std::uint32_t i = batch.firstIndex; i + 2 < end; i += 3) {
            const UiVertex& a = list.vertices[list.indices[i]];
            const UiVertex& b = list.vertices[list.indices[i + 1]];
            const UiVertex& c = list.vertices[list.indices[i + 2]];
            const bool sampled = batch.texture && !readsOnlyWhite(*batch.texture, a, b, c);
            const bool blended = sampled || a.a != 255 || b.a != 255 || c.a != 255;
            addTriangle(batch, i, sampled, blended, runs);
        }
    }
}

}  // namespace quarn
