/*
 * Offers a preset for the layout inputs and maps the laid-out rectangle to the screen. The screen
 * queries read rect_ and toScreen_, which stretchToParent() leaves alone, so its effect is not
 * visible in them straight away.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/reflection.h"


namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
    return true;
}();
}  // namespace

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
    const glm::vec2 lo = rect_.min, hi = rect_.max();
    auto map = [this](glm::vec2 p) { return glm::vec2(toScreen_ * glm::vec3(p, 1)); };
    // Lower-left, upper-left, upper-right, lower-right in the element's own space, an order that
    // holds under rotation.
    return {map(lo), map({lo.x, hi.y}), map(hi), map({hi.x, lo.y})};
}

UiRect RectTransform::screenRect() const { return boundsUnder(toScreen_, rect_); }

}  // namespace quarn
