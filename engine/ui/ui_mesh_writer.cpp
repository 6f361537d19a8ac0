/*
 * Turns convex shapes into screen-space triangles with the colour stored in their vertices. The
 * caller sets the texture and the element, optionally a shape colour, and then adds shapes; these
 * settings are applied as vertices are appended, so later changes leave earlier shapes alone. A
 * batch's index count must grow in step with the index list, or its range would no longer match
 * its triangles. The free functions build and trim polygons in element space beforehand.
 */
#include "engine/ui/ui_mesh_writer.h"

#include <cmath>

namespace quarn {

// Walks the edges, keeping inside corners and adding a point where an edge crosses the line. A
// polygon wholly outside ends up empty.
void clipPolygon(UiPolygon& polygon, glm::vec2 normal, float offset) {
    if (polygon.empty()) return;
    UiPolygon kept;
    kept.reserve(polygon.size() + 2);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const UiPoint& a = polygon[i];
        const UiPoint& b = polygon[(i + 1) % polygon.size()];
        const float da = glm::dot(normal, a.position) - offset, db = glm::dot(normal, b.position) - offset;
        if (da <= 0) kept.push_back(a);
        // Strict signs keep a corner lying on the line from being added twice. With da = -2 and db
        // = 6, t is 0.25.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            const float t = da / (da - db);
            kept.push_back({a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    polygon = std::move(kept);
}

UiPolygon rectPolygon(const UiRect& r, const UvRect& uv) {
    const glm::vec2 lo = r.min, hi = r.max();
    return {{lo, uv.at({0, 0})}, {{hi.x, lo.y}, uv.at({1, 0})}, {hi, uv.at({1, 1})}, {{lo.x, hi.y}, uv.at({0, 1})}};
}

void UiMeshWriter::setTexture(std::shared_ptr<const UiTexture> texture) { texture_ = std::move(texture); }

void UiMeshWriter::setElement(const glm::mat3& toScreen, Color color) {
    toScreen_ = toScreen;
    element_ = color;
    shape_ = Color{};
    updateRgba();
}

void UiMeshWriter::setShapeColor(Color color) {
    shape_ = color;
    updateRgba();
}

namespace {

void toBytes(Color element, Color shape, std::uint8_t (&out)[4]) {
    const float channels[4] = {element.r * shape.r, element.g * shape.g, element.b * shape.b, element.a * shape.a};
    // Clamping comes first because a product of 1.5 would round to 383 and wrap to 127 in a byte.
    for (int i = 0; i < 4; ++i) out[i] = std::uint8_t(std::lround(glm::clamp(channels[i], 0.0f, 1.0f) * 255));
}

}  // namespace

void UiMeshWriter::updateRgba() { toBytes(element_, shape_, rgba_); }

void UiMeshWriter::joinBatch() {
    // Compares the pointer, not the pixels, so glyphs written to the same atlas do not split a
    // batch.
    if (list_.batches.empty() || list_.batches.back().texture != texture_)
        list_.batches.push_back({texture_, std::uint32_t(list_.indices.size()), 0});
}

void UiMeshWriter::polygon(std::span<const UiPoint> points) {
    if (points.size() < 3 || rgba_[3] == 0) return;
    joinBatch();
    const auto first = std::uint32_t(list_.vertices.size());
    for (const UiPoint& p : points) {
        const glm::vec3 s = toScreen_ * glm::vec3(p.position, 1);
        list_.vertices.push_back({s.x, s.y, p.uv.x, p.uv.y, rgba_[0], rgba_[1], rgba_[2], rgba_[3]});
    }
    // A fan from the first corner, which is why the shape must be convex: five corners give
    // triangles 0-1-2, 0-2-3 and 0-3-4, nine indices.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) list_.indices.insert(list_.indices.end(), {first, first + i, first + i + 1});
    list_.batches.back().indexCount += std::uint32_t(points.size() - 2) * 3;
}

void UiMeshWriter::gradientRect(const UiRect& r, const UvRect& uv, int axis, Color from, Color to) {
    const glm::vec2 lo = r.min, hi = r.max();
    const UiPoint quad[4] = {{lo, uv.at({0, 0})}, {{hi.x, lo.y}, uv.at({1, 0})}, {hi, uv.at({1, 1})}, {{lo.x, hi.y}, uv.at({0, 1})}};
    // Which corners lie on the high side of the axis: x for corners 1 and 2, y for corners 2 and 3.
    const bool high[2][4] = {{false, true, true, false}, {false, false, true, true}};
    std::uint8_t rgba[4][4];
    // Starts from the element's colour alone; a colour set through setShapeColor does not enter
    // here.
    for (int i = 0; i < 4; ++i) toBytes(element_, high[axis == 0 ? 0 : 1][i] ? to : from, rgba[i]);
    // One visible corner is enough to draw, since alpha blends across the quad.
    if (rgba[0][3] == 0 && rgba[1][3] == 0 && rgba[2][3] == 0 && rgba[3][3] == 0) return;
    appendQuad(quad, rgba);
}

void UiMeshWriter::appendQuad(const UiPoint (&quad)[4], const std::uint8_t (&rgba)[4][4]) {
    joinBatch();
    const auto first = std::uint32_t(list_.vertices.size());
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 s = toScreen_ * glm::vec3(quad[i].position, 1);
        list_.vertices.push_back({s.x, s.y, quad[i].uv.x, quad[i].uv.y, rgba[i][0], rgba[i][1], rgba[i][2], rgba[i][3]});
    }
    list_.indices.insert(list_.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    list_.batches.back().indexCount += 6;
}

void UiMeshWriter::rect(const UiRect& r, const UvRect& uv) {
    const glm::vec2 lo = r.min, hi = r.max();
    const UiPoint quad[4] = {{lo, uv.at({0, 0})}, {{hi.x, lo.y}, uv.at({1, 0})}, {hi, uv.at({1, 1})}, {{lo.x, hi.y}, uv.at({0, 1})}};
    polygon(quad);
}

}  // namespace quarn
