// The UI list is cut into draws in its own order: flat colour from opaque white texels draws
// without the texture, and without blending when its colours are opaque.
#include "engine/render/ui_runs.h"

#include <gtest/gtest.h>

#include <memory>

namespace quarn {
namespace {

// 16 x 16 texels: a white opaque square from texel 4 to 11 on both axes, clear elsewhere (as
// around a glyph).
std::shared_ptr<UiTexture> atlas() {
    auto texture = std::make_shared<UiTexture>();
    texture->id = 1;
    texture->width = texture->height = 16;
    texture->rgba.assign(16 * 16 * 4, 0);
    for (int y = 4; y <= 11; ++y)
        for (int x = 4; x <= 11; ++x)
            for (int c = 0; c < 4; ++c) texture->rgba[(std::size_t(y) * 16 + std::size_t(x)) * 4 + std::size_t(c)] = 255;
    return texture;
}

// A quad on screen whose texture coordinates run from `uvLow` to `uvHigh` (in texels), all of it
// of the given alpha; appended to the list's last batch.
void addQuad(UiDrawList& list, float uvLow, float uvHigh, std::uint8_t alpha) {
    const auto first = std::uint32_t(list.vertices.size());
    for (const auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) {
        const float u = (x ? uvHigh : uvLow) / 16, v = (y ? uvHigh : uvLow) / 16;
        list.vertices.push_back({x * 50, y * 50, u, v, 200, 40, 40, alpha});
    }
    list.indices.insert(list.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    list.batches.back().indexCount += 6;
}

UiDrawList oneBatch(std::shared_ptr<const UiTexture> texture) {
    UiDrawList list;
    list.batches.push_back({std::move(texture), 0, 0});
    return list;
}

TEST(UiRuns, AQuadIsSampledUnlessEveryTexelAFilterReadsIsOpaqueWhite) {
    struct Case {
        const char* what;
        bool textured;
        float uvLow, uvHigh;  // texels
        std::uint8_t alpha;
        bool sampled, blended;
    } cases[] = {
        {"inside the white square, opaque", true, 5.5f, 10.5f, 255, false, false},
        {"inside the white square, translucent", true, 5.5f, 10.5f, 128, false, true},
        {"the filter reaches the clear border", true, 4.2f, 10.5f, 255, true, true},
        {"a glyph's cell, mostly clear", true, 1.0f, 7.0f, 255, true, true},
        {"no texture, opaque", false, 0.0f, 16.0f, 255, false, false},
        {"no texture, translucent", false, 0.0f, 16.0f, 10, false, true},
    };
    const auto texture = atlas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiDrawList list = oneBatch(c.textured ? texture : nullptr);
        addQuad(list, c.uvLow, c.uvHigh, c.alpha);
        std::vector<UiRun> runs;
        cutUiRuns(list, runs);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].firstIndex, 0u);
        EXPECT_EQ(runs[0].indexCount, 6u);
        EXPECT_EQ(runs[0].sampled, c.sampled);
        EXPECT_EQ(runs[0].blended, c.blended);
    }
}

// Coordinates at the texture's edge wrap to its far side under the filter, so an all-white
// texture still samples there.
TEST(UiRuns, CoordinatesReachingTheEdgeAreSampled) {
    auto white = std::make_shared<UiTexture>(*atlas());
    std::fill(white->rgba.begin(), white->rgba.end(), std::uint8_t(255));
    UiDrawList list = oneBatch(white);
    addQuad(list, 0.0f, 3.0f, 255);
    addQuad(list, 3.0f, 8.0f, 255);
    std::vector<UiRun> runs;
    cutUiRuns(list, runs);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].sampled);
    EXPECT_FALSE(runs[1].sampled);
}

TEST(UiRuns, RunsKeepTheListsOrderAndMergeNeighboursOfAKind) {
    UiDrawList list = oneBatch(atlas());
    addQuad(list, 5.5f, 10.5f, 255);  // panel
    addQuad(list, 6.0f, 9.0f, 255);   // bar on it
    addQuad(list, 1.0f, 7.0f, 255);   // text
    addQuad(list, 5.5f, 10.5f, 255);  // panel over the text
    list.batches.push_back({nullptr, std::uint32_t(list.indices.size()), 6});  // names indices the list lacks
    std::vector<UiRun> runs;
    cutUiRuns(list, runs);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].firstIndex, 0u);
    EXPECT_EQ(runs[0].indexCount, 12u);
    EXPECT_FALSE(runs[0].sampled);
    EXPECT_EQ(runs[1].firstIndex, 12u);
    EXPECT_TRUE(runs[1].sampled);
    EXPECT_EQ(runs[2].firstIndex, 18u);
    EXPECT_FALSE(runs[2].sampled);
}

}  // namespace
}  // namespace quarn
