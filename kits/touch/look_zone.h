#pragma once
// A screen area whose drags turn the view: each frame it holds how far the finger that pressed it
// moved, in the units of the mouse's look axes, kept by the world so whoever steers the view reads it
// without a reference; it also feeds those axes ("Mouse X", "Mouse Y"). A control drawn above it (a button)
// takes its own touches first.
#include "engine/ui/selectable.h"

#include <glm/glm.hpp>

namespace quarn::touch {

class LookZone : public Selectable {
public:
    // Look units per canvas unit of finger travel (the mouse's look axes give 0.1 per pixel).
    float lookPerUnit = 0.1f;

    // This frame's look in a world, x right and y up.
    static glm::vec2 Look(World& world);

    void pointerDown(const PointerEvent& event) override;
    void drag(const PointerEvent& event) override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void feedLookAxes() const;
    glm::vec2& look() const;

    glm::vec2 lastPosition_{0};
};

}  // namespace quarn::touch
