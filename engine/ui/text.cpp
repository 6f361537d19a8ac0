/*
 * Draws a string as textured glyph quads, keeping the quads from one call to the next. populate
 * compares the current fields, rectangle and scale with the request behind the kept quads and
 * calls layoutText only when something differs. It then writes the shadow copy, if there is one,
 * followed by the glyphs themselves.
 */
#include "engine/ui/text.h"

#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_mesh_writer.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                                           {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                                           {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                                           {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                                           {"LowerRight", TextAnchor::LowerRight}});
    reflectEnum<HorizontalWrapMode>("HorizontalWrapMode",
                                    {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    // The colour and raycastTarget fields come from Graphic's own registration.
    reflectComponent<Text>("Text")
        .inherits<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("minFontSize", &Text::minFontSize)
        .field("alignment", &Text::alignment)
        .field("horizontalOverflow", &Text::horizontalOverflow)
        .field("lineSpacing", &Text::lineSpacing)
        .field("shadow", &Text::shadow);
    return true;
}();
}  // namespace

void Text::populate(UiMeshWriter& writer, const UiRect& rect, UiDrawContext& context) {
    const TextLayoutRequest& last = laidOut_;
    // The quads hold atlas coordinates, so they are good for one atlas generation only. Colour and
    // shadow are left out because they do not move a glyph; a new field that affects layout must
    // join both this test and the request.
    const bool unchanged = laidOutGeneration_ == context.atlas.generation() && last.text == text &&
                           last.fontSize == fontSize && last.minFontSize == minFontSize && last.lineSpacing == lineSpacing && last.alignment == alignment &&
                           last.wrap == horizontalOverflow && last.rect == rect && last.pixelsPerUnit == context.pixelsPerUnit;
    if (!unchanged) {
        TextLayoutRequest request{text, fontSize, minFontSize, lineSpacing, alignment, horizontalOverflow, rect,
                                  context.pixelsPerUnit};
        auto quads = layoutText(request, context.font, context.atlas);
        // Empty text yields an empty list, not a missing one, so it is cached like any other
        // result.
        if (!quads) {
            // Returning here leaves the cache untouched and nothing written, so the caller's next
            // attempt lays the text out again.
            context.atlasFull = true;
            return;
        }
        // Quads, request and generation change together, only after a successful layout, so they
        // keep describing the same result.
        quads_ = std::move(*quads);
        laidOut_ = std::move(request);
        laidOutGeneration_ = context.atlas.generation();
    }
    if (shadow.a > 0) drawShadow(writer);
    for (const GlyphQuad& q : quads_) writer.rect(q.rect, q.uv);
}

void Text::drawShadow(UiMeshWriter& writer) const {
    // In canvas units with y up: font size 50 shifts the shadow 4 right and 4 down. The requested
    // size is used even when the layout shrank the text.
    const glm::vec2 offset{0.08f * fontSize, -0.08f * fontSize};
    writer.setShapeColor(shadow);
    for (const GlyphQuad& q : quads_) writer.rect(UiRect{q.rect.min + offset, q.rect.size}, q.uv);
    // Without this reset the glyphs that populate writes next would take the shadow's colour.
    writer.setShapeColor(Color{});
}

}  // namespace quarn
