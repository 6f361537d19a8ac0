#pragma once
// Lines, word wrap and alignment of a string in a rectangle, as glyph quads in the element's space.
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_rect.h"

#include <optional>
#include <string>
#include <vector>

namespace quarn {

class UiAtlas;
class UiFont;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };

struct TextLayoutRequest {
    std::string text;
    int fontSize = 14;        // canvas units per em
    int minFontSize = 0;      // above 0: the size shrinks as far as this until the widest line fits
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
    UiRect rect;
    float pixelsPerUnit = 1;  // the glyphs are rasterised at the size they appear on screen
    friend bool operator==(const TextLayoutRequest&, const TextLayoutRequest&) = default;
};

struct GlyphQuad {
    UiRect rect;
    UvRect uv;
};

// The quads of every visible glyph; empty optional when the atlas ran out of room.
std::optional<std::vector<GlyphQuad>> layoutText(const TextLayoutRequest& request, UiFont& font, UiAtlas& atlas);

}  // namespace quarn
