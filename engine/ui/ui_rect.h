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

}  // namespace quarn
