#pragma once
// A TrueType font rasterised on demand into the UI atlas, one cell per glyph and pixel size.
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_atlas.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace quarn {

class Log;

struct Glyph {
    UvRect uv;
    glm::vec2 offset{0};  // bitmap's bottom-left from the pen position on the baseline, pixels, y up
    glm::vec2 size{0};    // bitmap size in pixels; zero for blanks
    float advance = 0;    // pixels
};

struct FontMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent is negative
};

class UiFont {
public:
    // The game's font, shipped in its content folder.
    static constexpr const char* kContentPath = "fonts/DejaVuSans.ttf";
    // That font in the default content folder.
    static std::string defaultPath();
    static constexpr int kMinPixelSize = 4, kMaxPixelSize = 160;

    UiFont();
    ~UiFont();
    // False, with one error line, when the file is missing or is not a font.
    bool load(const std::string& path, Log& log);
    bool loaded() const;

    // The glyph at that pixel size, rasterised into the atlas the first time; empty when the atlas is
    // full (the caller resets the atlas and lays out again).
    const Glyph* glyph(char32_t codepoint, int pixelSize, UiAtlas& atlas);
    float kerning(char32_t left, char32_t right, int pixelSize) const;
    FontMetrics metrics(int pixelSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quarn
