#include "engine/ui/text_layout.h"

#include "engine/ui/ui_font.h"
#include "engine/ui/utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quarn {

namespace {

struct Line {
    std::vector<char32_t> chars;
    float width = 0;  // pixels
};

class Shaper {
public:
    Shaper(UiFont& font, UiAtlas& atlas, int pixelSize) : font_(font), atlas_(atlas), pixelSize_(pixelSize) {}
    // Advance of c after prev (0: none), pixels; false when the atlas is full.
    bool advance(char32_t prev, char32_t c, float& out) {
        const Glyph* g = font_.glyph(c, pixelSize_, atlas_);
        if (!g) return false;
        out = g->advance + (prev ? font_.kerning(prev, c, pixelSize_) : 0);
        return true;
    }

private:
    UiFont& font_;
    UiAtlas& atlas_;
    int pixelSize_;
};

// The end of the word at i (words stop at blanks and control characters), or of the single blank at i.
std::size_t tokenEnd(const std::vector<char32_t>& text, std::size_t i) {
    if (text[i] == U' ') return i + 1;
    while (i < text.size() && text[i] != U' ' && text[i] >= 0x20) ++i;
    return i;
}

void trimTrailingBlanks(Line& line, Shaper& shaper) {
    float blank = 0;
    shaper.advance(0, U' ', blank);
    while (!line.chars.empty() && line.chars.back() == U' ') line.chars.pop_back(), line.width -= blank;
}

// Greedy word wrap: a word that does not fit starts a new line; a word wider than the line stays
// whole on a line of its own. False when the atlas is full.
bool breakLines(const std::vector<char32_t>& text, float maxWidth, Shaper& shaper, std::vector<Line>& lines) {
    lines.assign(1, {});
    bool wrapped = false;  // the current line began by wrapping: its leading blanks are dropped
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == U'\n') {
            lines.push_back({});
            wrapped = false;
            ++i;
            continue;
        }
        if (text[i] < 0x20) {  // tabs, carriage returns and other controls have no glyph to show
            ++i;
            continue;
        }
        const std::size_t end = tokenEnd(text, i);
        float width = 0;
        for (std::size_t k = i; k < end; ++k) {
            float a = 0;
            const char32_t prev = k > i ? text[k - 1] : (lines.back().chars.empty() ? 0 : lines.back().chars.back());
            if (!shaper.advance(prev, text[k], a)) return false;
            width += a;
        }
        const bool blank = text[i] == U' ';
        if (!blank && !lines.back().chars.empty() && lines.back().width + width > maxWidth) {
            trimTrailingBlanks(lines.back(), shaper);
            lines.push_back({});
            wrapped = true;
        }
        if (!(blank && wrapped && lines.back().chars.empty())) {
            Line& line = lines.back();
            line.chars.insert(line.chars.end(), text.begin() + std::ptrdiff_t(i), text.begin() + std::ptrdiff_t(end));
            line.width += width;
        }
        i = end;
    }
    return true;
}

float alignX(TextAnchor a, const UiRect& r, float width) {
    const int column = int(a) % 3;
    return column == 0 ? r.min.x : column == 1 ? r.center().x - width * 0.5f : r.max().x - width;
}

float topOfBlock(TextAnchor a, const UiRect& r, float height) {
    const int row = int(a) / 3;
    return row == 0 ? r.max().y : row == 1 ? r.center().y + height * 0.5f : r.min.y + height;
}

// The lines of the text at one font size, and the scale between its glyph pixels and canvas units.
struct Shaped {
    int fontSize = 0;
    int pixelSize = 0;
    float unit = 1;  // canvas units per glyph pixel
    std::vector<Line> lines;
    float widest() const {
        float w = 0;
        for (const Line& line : lines) w = std::max(w, line.width * unit);
        return w;
    }
};

bool shape(const TextLayoutRequest& request, int fontSize, UiFont& font, UiAtlas& atlas, Shaped& out) {
    out.fontSize = fontSize;
    out.pixelSize = std::clamp(int(std::lround(float(fontSize) * request.pixelsPerUnit)), UiFont::kMinPixelSize,
                               UiFont::kMaxPixelSize);
    out.unit = float(fontSize) / float(out.pixelSize);
    Shaper shaper(font, atlas, out.pixelSize);
    const float maxWidth = request.wrap == HorizontalWrapMode::Wrap ? request.rect.size.x / out.unit
                                                                    : std::numeric_limits<float>::infinity();
    return breakLines(utf8::decode(request.text), maxWidth, shaper, out.lines);
}

// Shapes at the requested size, then, for a text that may shrink, at smaller sizes until its widest
// line fits the rectangle or the smallest size is reached. Width goes nearly in proportion to size,
// so the first guess is usually the answer and few sizes reach the atlas.
bool shapeToFit(const TextLayoutRequest& request, UiFont& font, UiAtlas& atlas, Shaped& out) {
    if (!shape(request, request.fontSize, font, atlas, out)) return false;
    const int smallest = std::clamp(request.minFontSize, 1, request.fontSize);
    while (request.minFontSize > 0 && out.fontSize > smallest && out.widest() > request.rect.size.x) {
        const int guess = int(std::floor(float(out.fontSize) * request.rect.size.x / out.widest()));
        const int next = std::max(smallest, std::min(guess, out.fontSize - 1));
        if (!shape(request, next, font, atlas, out)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<GlyphQuad>> layoutText(const TextLayoutRequest& request, UiFont& font, UiAtlas& atlas) {
    std::vector<GlyphQuad> quads;
    if (!font.loaded() || request.text.empty() || request.fontSize <= 0) return quads;
    Shaped shaped;
    if (!shapeToFit(request, font, atlas, shaped)) return std::nullopt;
    const int pixelSize = shaped.pixelSize;
    const float unit = shaped.unit;

    const FontMetrics m = font.metrics(pixelSize);
    const float lineHeight = m.lineHeight * request.lineSpacing * unit;
    const float blockHeight = float(shaped.lines.size() - 1) * lineHeight + (m.ascent - m.descent) * unit;
    float baseline = topOfBlock(request.alignment, request.rect, blockHeight) - m.ascent * unit;
    for (const Line& line : shaped.lines) {
        float pen = alignX(request.alignment, request.rect, line.width * unit);
        char32_t prev = 0;
        for (char32_t c : line.chars) {
            const Glyph* g = font.glyph(c, pixelSize, atlas);
            if (!g) return std::nullopt;
            if (prev) pen += font.kerning(prev, c, pixelSize) * unit;
            if (g->size.x > 0)
                quads.push_back({{{pen + g->offset.x * unit, baseline + g->offset.y * unit}, g->size * unit}, g->uv});
            pen += g->advance * unit;
            prev = c;
        }
        baseline -= lineHeight;
    }
    return quads;
}

}  // namespace quarn
