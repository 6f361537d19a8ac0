/*
 * Turns code points into glyphs ready to draw, with stb_truetype doing the font parsing and
 * rasterising. A successful load must come first, as the measuring methods read the font data
 * without checking. A glyph is rasterised on first request, copied into the atlas and cached; the
 * cache lasts as long as the atlas generation it was filled under.
 */
#include "engine/ui/ui_font.h"

#include "engine/core/log.h"
#include "engine/scene/content_folder.h"

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace quarn {

struct UiFont::Impl {
    // info points into these bytes, so they must stay unchanged and in place while the font is in
    // use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool loaded = false;
    // Callers get pointers to these entries; they survive later insertions but not the clear on a
    // new atlas generation.
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::uint32_t atlasGeneration = 0;

    float scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize)); }
};

UiFont::UiFont() : impl_(std::make_unique<Impl>()) {}
// Defined here because Impl is an incomplete type in the header and unique_ptr needs the full one
// to delete it.
UiFont::~UiFont() = default;

std::string UiFont::defaultPath() { return ContentFolder{defaultContentFolder()}.file(kContentPath); }

bool UiFont::load(const std::string& path, Log& log) {
    // In one read: byte by byte, the font took milliseconds of the start-up.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    impl_->data.resize(error || !file ? 0 : std::size_t(size));
    // A missing or short file ends up as empty data, which gives offset -1 below and so the single
    // error line.
    if (!file.read(reinterpret_cast<char*>(impl_->data.data()), std::streamsize(impl_->data.size()))) impl_->data.clear();
    const int offset = impl_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
    impl_->loaded = offset >= 0 && stbtt_InitFont(&impl_->info, impl_->data.data(), offset) != 0;
    if (!impl_->loaded) log.error("UI font '{}' cannot be read; texts are not drawn", path);
    return impl_->loaded;
}

bool UiFont::loaded() const { return impl_->loaded; }

const Glyph* UiFont::glyph(char32_t codepoint, int pixelSize, UiAtlas& atlas) {
    if (impl_->atlasGeneration != atlas.generation()) impl_->glyphs.clear(), impl_->atlasGeneration = atlas.generation();
    // The size fills the low 16 bits, so it must stay below 65536: 'A' (65) at 20 pixels gives 65
    // * 65536 + 20 = 4259860.
    const std::uint64_t key = (std::uint64_t(codepoint) << 16) | std::uint64_t(pixelSize);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return &it->second;

    const stbtt_fontinfo& info = impl_->info;
    // A code point the font lacks gives index 0, its missing-glyph shape.
    int index = stbtt_FindGlyphIndex(&info, int(codepoint));
    const float scale = impl_->scale(pixelSize);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);

    Glyph glyph;
    glyph.advance = float(advance) * scale;
    const int w = x1 - x0, h = y1 - y0;
    // Blanks such as the space have an empty box: they are cached with their advance alone and
    // take no atlas room.
    if (w > 0 && h > 0) {
        const auto at = atlas.allocate(w, h);
        // Nothing is cached on failure, so the same request can succeed after the atlas is reset.
        if (!at) return nullptr;
        std::vector<std::uint8_t> coverage(std::size_t(w) * h);
        stbtt_MakeGlyphBitmap(&info, coverage.data(), w, h, w, scale, scale, index);
        atlas.write(*at, w, h, coverage.data(), w);
        glyph.uv = {atlas.uv(glm::vec2(*at)), atlas.uv(glm::vec2(*at) + glm::vec2(w, h))};
        glyph.size = {float(w), float(h)};
        // With y1 = 3 the bitmap reaches 3 pixels below the baseline, so its bottom sits at -3
        // with y up.
        glyph.offset = {float(x0), float(-y1)};  // stb's boxes run y down from the baseline
    }
    return &impl_->glyphs.emplace(key, glyph).first->second;
}

float UiFont::kerning(char32_t left, char32_t right, int pixelSize) const {
    return float(stbtt_GetCodepointKernAdvance(&impl_->info, int(left), int(right))) * impl_->scale(pixelSize);
}

FontMetrics UiFont::metrics(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    const float scale = impl_->scale(pixelSize);
    // Descent is negative, so subtracting it adds: 1500, -500 and a gap of 100 make a line of 2100
    // font units.
    return {float(ascent) * scale, float(descent) * scale, float(ascent - descent + gap) * scale};
}

}  // namespace quarn
