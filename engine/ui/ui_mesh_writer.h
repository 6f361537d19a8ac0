#pragma once
// Appends UI geometry to the draw list: shapes given in an element's own space are mapped to screen
// pixels, coloured, and merged into the current batch while the texture stays the same.
#include "engine/core/color.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/sprite_set.h"
#include "engine/ui/ui_rect.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <vector>

namespace quarn {

// A corner of a shape: its position in the element's space and its texture coordinate.
struct UiPoint {
    glm::vec2 position;
    glm::vec2 uv;
};

using UiPolygon = std::vector<UiPoint>;  // convex

// Keeps the part of a convex polygon where dot(normal, p) <= offset (texture coordinates follow).
void clipPolygon(UiPolygon& polygon, glm::vec2 normal, float offset);

// The rectangle as a polygon, bottom-left first, counter-clockwise.
UiPolygon rectPolygon(const UiRect& rect, const UvRect& uv);

class UiMeshWriter {
public:
    explicit UiMeshWriter(UiDrawList& list) : list_(list) {}

    void setTexture(std::shared_ptr<const UiTexture> texture);
    // Where the next shapes sit on screen, and their colour (alpha included).
    void setElement(const glm::mat3& toScreen, Color color);
    // A colour multiplied into the element's for the next shapes, so one graphic can draw shapes of
    // several colours; the next element starts again from white.
    void setShapeColor(Color color);

    void polygon(std::span<const UiPoint> points);
    void rect(const UiRect& rect, const UvRect& uv);
    // A rectangle whose shape colour runs from `from` on its low side to `to` on its high side along
    // one axis (0: x, 1: y); both are multiplied into the element's colour as setShapeColor's is.
    void gradientRect(const UiRect& rect, const UvRect& uv, int axis, Color from, Color to);

private:
    UiDrawList& list_;
    std::shared_ptr<const UiTexture> texture_;
    void updateRgba();
    // Starts a new batch unless the last one has the current texture.
    void joinBatch();
    void appendQuad(const UiPoint (&quad)[4], const std::uint8_t (&rgba)[4][4]);

    glm::mat3 toScreen_{1};
    Color element_;
    Color shape_;
    std::uint8_t rgba_[4] = {255, 255, 255, 255};
};

}  // namespace quarn
