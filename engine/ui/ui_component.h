#pragma once
// Common base of the canvas components, so the layout walk classifies a component with one cast.
#include "engine/core/component.h"

namespace quarn {

enum class UiRole { Canvas, Rect, Group, Graphic, Selectable };

class UiComponent : public Component {
public:
    virtual UiRole uiRole() const = 0;
};

}  // namespace quarn
