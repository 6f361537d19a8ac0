#pragma once
// A string drawn in DejaVu Sans inside the element's rectangle: size, colour, alignment, word wrap.
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

#include <string>
#include <vector>

namespace quarn {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1;

    void populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) override;

private:
    // The last layout and what it was made from: texts rarely change between frames.
    TextLayoutRequest laidOut_;
    std::uint32_t laidOutGeneration_ = ~0u;
    std::vector<GlyphQuad> quads_;
};

}  // namespace quarn
