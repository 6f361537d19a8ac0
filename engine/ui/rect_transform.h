#pragma once
// A UI element's rectangle, anchored to its parent's rectangle; sits beside the object's Transform,
// whose local scale (x, y) and rotation about z also apply to the element and its children.
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_rect.h"

#include <glm/glm.hpp>

#include <array>

namespace quarn {

class RectTransform : public UiComponent {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0};  // of the pivot, from the anchors' reference point
    glm::vec2 sizeDelta{100, 100};  // size beyond the span of the anchors

    // Stretches over the whole parent rectangle.
    void stretchToParent();

    // --- As of the last layout ---
    // The rectangle in its own space (origin at the pivot), in canvas units.
    UiRect rect() const { return rect_; }
    // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> screenCorners() const;
    // The bounding box of the corners in screen pixels.
    UiRect screenRect() const;
    glm::mat3 toScreen() const { return toScreen_; }

    UiRole uiRole() const override { return UiRole::Rect; }

private:
    friend class UiLayout;
    UiRect rect_;
    glm::mat3 toScreen_{1};
};

}  // namespace quarn
