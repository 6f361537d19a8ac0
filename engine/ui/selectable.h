#pragma once
// Base of the UI controls: whether it takes touches, and the tint of its graphic when normal,
// pressed or disabled. The UI system delivers a touch's press, drag and release to the control
// under the finger when it went down.
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_rect.h"

#include <glm/glm.hpp>

namespace quarn {

struct PointerEvent {
    int fingerId = 0;
    glm::vec2 screenPosition{0};
    glm::vec2 localPosition{0};  // in the control's own space, the space of localRect
    UiRect localRect;
};

class Selectable : public UiComponent {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself and allowed by every canvas group above it (as of the last layout).
    bool isInteractable() const { return interactable && groupsAllow_ && isActiveAndEnabled(); }
    bool isPressed() const { return pressCount_ > 0; }

    void awake() override;
    UiRole uiRole() const override { return UiRole::Selectable; }

    // --- Called by the UI system ---
    virtual void pointerDown(const PointerEvent& event);
    virtual void drag(const PointerEvent&) {}
    // releasedOver: the finger came up over this same control.
    virtual void pointerUp(const PointerEvent& event, bool releasedOver);
    // Before the control and its children are laid out: bring the visuals in line with the fields.
    virtual void beforeLayout() {}
    void laidOut(const glm::mat3& toScreen, const UiRect& rect, bool groupsAllow);
    PointerEvent eventAt(int fingerId, glm::vec2 screen) const;

private:
    glm::mat3 toScreen_{1};
    UiRect rect_;
    bool groupsAllow_ = true;
    int pressCount_ = 0;
};

}  // namespace quarn
