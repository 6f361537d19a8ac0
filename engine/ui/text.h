#pragma once
// A string drawn in DejaVu Sans inside the element's rectangle: size, colour, alignment, word wrap,
// and an optional drop shadow that keeps it readable over the 3D view.
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

#include <string>
#include <vector>

namespace quarn {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    // Above 0, a line wider than the rectangle is drawn smaller, down to this size, instead of
    // running out of its box (a counter that may grow to more digits than its panel was made for).
    int minFontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1;
    Color shadow{0, 0, 0, 0};  // drawn first, offset down and right; transparent draws none

    void populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) override;

private:
    void drawShadow(UiMeshWriter& writer) const;
    // The last layout and what it was made from: texts rarely change between frames.
    TextLayoutRequest laidOut_;
    std::uint32_t laidOutGeneration_ = ~0u;
    std::vector<GlyphQuad> quads_;
};

}  // namespace quarn
