/*
 * Describes each icon as a function from a point to its signed distance from the outline, and
 * turns such functions into coverage bytes. Primitives such as circle, roundedBox and segment are
 * joined with unite and cut with subtract; rasterize then samples the result at pixel centres.
 * Shapes must stay within 32 pixels of the centre on each axis to fit their 64 pixel cells.
 */
#include "engine/ui/sprite_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quarn::sprite_shapes {

namespace {

using glm::vec2;

float circle(vec2 p, float r) { return glm::length(p) - r; }

// halfSize includes the rounding. For the panel, half size 31 and radius 16, the point (31, 0)
// gives q = (16, -15) and 16 + 0 - 16 = 0, right on the edge. The min term is what makes the
// distance negative deep inside, where both parts of q are negative.
float roundedBox(vec2 p, vec2 halfSize, float radius) {
    const vec2 q = glm::abs(p) - halfSize + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(vec2 p, vec2 a, vec2 b, float radius) {
    const vec2 pa = p - a, ba = b - a;
    // The clamp gives round ends: for "minus", the point (30, 0) projects to 1.25, is held at 1
    // and lies 10 - 4.5 = 5.5 outside. The ends a and b must differ, or this divides by zero.
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Exact distance to a simple polygon (any winding), negative inside.
float polygon(vec2 p, const std::vector<vec2>& v) {
    // Distances stay squared through the loop, so one square root at the end is enough. At least
    // one vertex is required.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The sign flips for each edge that a horizontal ray from p crosses, upwards or downwards.
        // Using >= at one end and < at the other counts a shared vertex once.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// The min and max give the right sign, though not always the exact distance away from the edge.
// That is enough here, as rasterize clamps whatever is more than half a pixel from it.
float unite(float a, float b) { return std::min(a, b); }
float subtract(float a, float b) { return std::max(a, -b); }

std::vector<vec2> star(float outer, float inner) {
    std::vector<vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and alternates the radii every 36 degrees: star(29, 12) begins with
        // (0, 29), then a point of radius 12 at 126 degrees.
        const float angle = glm::radians(90.0f + 36.0f * float(i));
        const float r = i % 2 ? inner : outer;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

float gear(vec2 p) {
    float d = circle(p, 21);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * float(i));
        const vec2 axis{std::cos(a), std::sin(a)};
        // Turns p into the tooth's frame, along and across its axis, so one box serves all eight
        // teeth. It spans 18 to 30 along the axis and so overlaps the disc of radius 21.
        const vec2 local{glm::dot(p, axis), axis.x * p.y - axis.y * p.x};
        d = unite(d, roundedBox(local - vec2(24, 0), {6, 5}, 1.5f));
    }
    // The hole is cut last, from the joined disc and teeth.
    return subtract(d, circle(p, 9));
}

// A round face with its hands at ten past ten, for time left.
float clock(vec2 p) {
    // The absolute value turns a disc into a ring: this one runs from radius 18.5 to 25.5.
    const float rim = std::abs(circle(p, 22)) - 3.5f;
    const float hands = unite(segment(p, {0, 0}, {0, 14}, 3), segment(p, {0, 0}, {10, 4}, 3));
    return unite(rim, hands);
}

float heart(vec2 p) {
    const float lobes = unite(circle(p - vec2(-11, 8), 13), circle(p - vec2(11, 8), 13));
    // The polygon fills the space below the lobes. Its top vertex at y 14 lies just under their
    // crossing at about 14.9, so the notch stays open.
    return unite(lobes, polygon(p, {{-23.5f, 3}, {0, -24}, {23.5f, 3}, {0, 14}}));
}

float lock(vec2 p) {
    const float body = roundedBox(p - vec2(0, -8), {19, 15}, 4);
    const float shackle = std::abs(circle(p - vec2(0, 10), 12)) - 4;
    const float upper = std::max(shackle, -(p.y - 8));  // the shackle's upper half only
    // The legs carry on the ring's stroke of half width 4 and end at y 0, inside the body, whose
    // top is at y 7.
    const float legs = unite(segment(p, {-12, 10}, {-12, 0}, 4), segment(p, {12, 10}, {12, 0}, 4));
    return unite(body, unite(upper, legs));
}

float crosshair(vec2 p) {
    float d = std::abs(circle(p, 16)) - 2.5f;
    // With their round ends the ticks reach from 7.5 to 30.5, leaving the centre open.
    for (vec2 dir : std::array<vec2, 4>{vec2(1, 0), vec2(-1, 0), vec2(0, 1), vec2(0, -1)})
        d = unite(d, segment(p, dir * 10.0f, dir * 28.0f, 2.5f));
    return d;
}

// Head and shoulders, for a figure the player can lead away.
float person(vec2 p) {
    const float head = circle(p - vec2(0, 13), 10);
    // The max keeps only what lies above y -26, giving the rounded box a flat base.
    const float shoulders = std::max(roundedBox(p - vec2(0, -18), {18, 14}, 10), -(p.y + 26));
    return unite(head, subtract(shoulders, circle(p - vec2(0, 13), 13)));
}

// A round bomb with its neck, a bent fuse and a spark at the fuse's end.
float bomb(vec2 p) {
    const float shell = circle(p - vec2(-4, -6), 19);
    const float neck = roundedBox(p - vec2(8, 10), {6, 6}, 1.5f);
    // Both parts share the point (16, 22), so their round ends close the bend.
    const float fuse = unite(segment(p, {10, 16}, {16, 22}, 2.6f), segment(p, {16, 22}, {22, 21}, 2.6f));
    const float spark = circle(p - vec2(25, 22), 4.5f);
    return unite(unite(shell, neck), unite(fuse, spark));
}

// An open hand: the palm, four fingers and the thumb.
float hand(vec2 p) {
    float d = roundedBox(p - vec2(2, -12), {14, 13}, 6);
    const vec2 fingers[] = {{-9, 12}, {-2, 19}, {5, 18}, {12, 12}};
    // Each finger starts at y -6, inside the palm, so no seam shows.
    for (vec2 tip : fingers) d = unite(d, segment(p, {tip.x, -6}, tip, 3.4f));
    return unite(d, segment(p, {-10, -14}, {-22, 0}, 3.8f));
}

// A car from the side: the body, the cabin with its two windows, and two wheels set in their arches.
float car(vec2 p) {
    const float body = roundedBox(p - vec2(0, -5), {29, 9}, 4);
    const float cabin = polygon(p, {{-17, 2}, {-10, 17}, {11, 17}, {20, 2}});
    const float windows = unite(polygon(p, {{-12, 6}, {-8, 13}, {-1, 13}, {-1, 6}}),
                                polygon(p, {{3, 6}, {3, 13}, {9, 13}, {14, 6}}));
    const float arches = unite(circle(p - vec2(-16, -14), 10), circle(p - vec2(16, -14), 10));
    const float wheels = unite(circle(p - vec2(-16, -14), 7.5f), circle(p - vec2(16, -14), 7.5f));
    // The wheels come last, or the arches would erase them; radius 7.5 within 10 leaves a gap of
    // 2.5 pixels.
    return unite(subtract(subtract(unite(body, cabin), windows), arches), wheels);
}

// A banknote: a wide note with a round medallion cut out of its middle and a corner mark each side.
float cash(vec2 p) {
    const float note = roundedBox(p, {30, 18}, 4);
    // Only the ring from 6.5 to 11.5 is cut, so the disc within it remains.
    const float medallion = std::abs(circle(p, 9)) - 2.5f;
    const float marks = unite(circle(p - vec2(-20, 0), 3), circle(p - vec2(20, 0), 3));
    return subtract(note, unite(medallion, marks));
}

// A coin: a disc with a groove along its rim and a raised centre.
float gold(vec2 p) {
    const float groove = std::abs(circle(p, 22)) - 2.5f;
    return subtract(circle(p, 29), groove);
}

}  // namespace

std::vector<ShapeSpec> builtInShapes() {
    // The panel's border of 20 covers its corners, which end 17 pixels in (a margin of 1 plus the
    // radius of 16), so slicing stretches only straight edges.
    return {
        {"white", 8, 0, {}},
        {"panel", 64, 20, [](vec2 p) { return roundedBox(p, {31, 31}, 16); }},
        {"circle", 64, 0, [](vec2 p) { return circle(p, 31); }},
        {"ring", 64, 0, [](vec2 p) { return std::abs(circle(p, 28)) - 3.5f; }},
        {"pause", 64, 0, [](vec2 p) {
             return unite(roundedBox(p - vec2(-10, 0), {6, 22}, 2), roundedBox(p - vec2(10, 0), {6, 22}, 2));
         }},
        {"play", 64, 0, [](vec2 p) { return polygon(p, {{-16, -22}, {22, 0}, {-16, 22}}); }},
        {"close", 64, 0, [](vec2 p) { return unite(segment(p, {-18, -18}, {18, 18}, 4.5f), segment(p, {-18, 18}, {18, -18}, 4.5f)); }},
        {"back", 64, 0, [](vec2 p) { return unite(segment(p, {6, 20}, {-14, 0}, 4.5f), segment(p, {-14, 0}, {6, -20}, 4.5f)); }},
        {"next", 64, 0, [](vec2 p) { return unite(segment(p, {-6, 20}, {14, 0}, 4.5f), segment(p, {14, 0}, {-6, -20}, 4.5f)); }},
        {"check", 64, 0, [](vec2 p) { return unite(segment(p, {-20, 0}, {-6, -14}, 4.5f), segment(p, {-6, -14}, {20, 14}, 4.5f)); }},
        {"plus", 64, 0, [](vec2 p) { return unite(segment(p, {-20, 0}, {20, 0}, 4.5f), segment(p, {0, -20}, {0, 20}, 4.5f)); }},
        {"minus", 64, 0, [](vec2 p) { return segment(p, {-20, 0}, {20, 0}, 4.5f); }},
        {"menu", 64, 0, [](vec2 p) {
             return unite(segment(p, {-20, 14}, {20, 14}, 3.5f),
                          unite(segment(p, {-20, 0}, {20, 0}, 3.5f), segment(p, {-20, -14}, {20, -14}, 3.5f)));
         }},
        {"star", 64, 0, [](vec2 p) { return polygon(p, star(29, 12)); }},
        {"lock", 64, 0, lock},
        {"gear", 64, 0, gear},
        {"clock", 64, 0, clock},
        {"heart", 64, 0, heart},
        {"crosshair", 64, 0, crosshair},
        {"person", 64, 0, person},
        {"bomb", 64, 0, bomb},
        {"hand", 64, 0, hand},
        {"car", 64, 0, car},
        {"cash", 64, 0, cash},
        {"gold", 64, 0, gold},
    };
}

std::vector<std::uint8_t> rasterize(int size, const DistanceField& field) {
    std::vector<std::uint8_t> coverage(std::size_t(size) * size, 255);
    if (!field) return coverage;
    const float half = float(size) * 0.5f;
    for (int row = 0; row < size; ++row)
        for (int x = 0; x < size; ++x) {
            // Row 0 is the top while y points up, hence the flip: in a 64 pixel cell the first
            // sample is (-31.5, 31.5).
            const vec2 p{float(x) + 0.5f - half, half - (float(row) + 0.5f)};
            // The edge itself gives 0.5, stored as 128; half a pixel inside gives 255 and half a
            // pixel outside gives 0.
            const float inside = glm::clamp(0.5f - field(p), 0.0f, 1.0f);
            coverage[std::size_t(row) * size + x] = std::uint8_t(std::lround(inside * 255));
        }
    return coverage;
}

}  // namespace quarn::sprite_shapes
