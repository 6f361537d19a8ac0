/*
 * Packs small coverage images into one square RGBA texture, row by row: cells go left to right on
 * a shelf as tall as its tallest cell, and a full shelf opens the next one above the last used
 * row. A cell is reserved with allocate and then filled by write. Cells placed before the seal
 * outlive a reset; the rest are wiped together, never one at a time.
 */
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace quarn {

namespace {
constexpr int kGutter = 1;  // keeps bilinear filtering from bleeding neighbours in
}  // namespace

void UiTexture::markRowsChanged(int first, int end) {
    ++version;
    // A changed height restamps the whole table, since the old entries no longer match the rows.
    if (rowVersions.size() != std::size_t(std::max(height, 0))) rowVersions.assign(std::size_t(std::max(height, 0)), version);
    for (int row = std::max(first, 0); row < std::min(end, height); ++row) rowVersions[std::size_t(row)] = version;
}

std::uint32_t newUiTextureId() {
    static std::atomic<std::uint32_t> last{0};
    return ++last;
}

UiAtlas::UiAtlas() : texture_(std::make_shared<UiTexture>()) {
    texture_->id = newUiTextureId();
    texture_->version = 1;
    texture_->width = texture_->height = kSize;
    texture_->rowVersions.assign(kSize, texture_->version);
    // Clear white, by doubling copies: a loop over the four million bytes took milliseconds of the start-up.
    std::vector<std::uint8_t>& rgba = texture_->rgba;
    rgba.resize(std::size_t(kSize) * kSize * 4);
    constexpr std::uint8_t kClearWhite[4] = {255, 255, 255, 0};
    std::memcpy(rgba.data(), kClearWhite, 4);
    // Copies 4, 8, 16... bytes; the min keeps the last copy inside the buffer.
    for (std::size_t done = 4; done < rgba.size(); done *= 2) std::memcpy(rgba.data() + done, rgba.data(), std::min(done, rgba.size() - done));
}

std::optional<glm::ivec2> UiAtlas::allocate(int w, int h) {
    const int cellW = w + 2 * kGutter, cellH = h + 2 * kGutter;
    if (cellW > kSize || cellH > kSize) return std::nullopt;
    // A 30-pixel-wide glyph takes a 32-pixel cell, so the 33rd on a shelf of such cells starts a
    // new one.
    if (shelfX_ + cellW > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + cellH > kSize) return std::nullopt;
    const glm::ivec2 at{shelfX_ + kGutter, shelfY_ + kGutter};
    shelfX_ += cellW;
    shelfHeight_ = std::max(shelfHeight_, cellH);
    return at;
}

void UiAtlas::write(glm::ivec2 at, int w, int h, const std::uint8_t* coverage, int stride) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texture_->rgba[(std::size_t(at.y + y) * kSize + at.x + x) * 4 + 3] = coverage[y * stride + x];
    texture_->markRowsChanged(at.y, at.y + h);
}

void UiAtlas::sealPermanentCells() {
    // Closing the shelf keeps permanent and transient cells out of the same rows, which lets a
    // reset wipe whole rows.
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
    sealedY_ = shelfY_;
}

void UiAtlas::resetTransientCells() {
    // Clearing alpha is enough: the colour stays white from the constructor, and write touches
    // alpha alone.
    for (std::size_t i = std::size_t(sealedY_) * kSize * 4; i < texture_->rgba.size(); i += 4) texture_->rgba[i + 3] = 0;
    shelfX_ = 0, shelfY_ = sealedY_, shelfHeight_ = 0;
    ++generation_;
    texture_->markRowsChanged(sealedY_, kSize);
}

}  // namespace quarn
