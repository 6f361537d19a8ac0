#pragma once
// An axis-aligned rectangle in UI space (canvas units or screen pixels, y up).
#include <glm/glm.hpp>

namespace quarn {

struct UiRect {
    glm::vec2 min{0};
    glm::vec2 size{0};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

// Widths along the four edges of the screen, in pixels.
struct UiInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// The bounding box of a rectangle's corners mapped through a 2D affine matrix.
inline UiRect boundsUnder(const glm::mat3& m, const UiRect& r) {
    const glm::vec2 corners[4] = {r.min, r.max(), {r.min.x, r.max().y}, {r.max().x, r.min.y}};
    glm::vec2 lo(m * glm::vec3(corners[0], 1)), hi = lo;
    for (const glm::vec2& c : corners) {
        const glm::vec2 p(m * glm::vec3(c, 1));
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

}  // namespace quarn
