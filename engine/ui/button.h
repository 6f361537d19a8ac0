#pragma once
// A control that reports a press: the finger goes down on it and comes up over it.
#include "engine/scene/reflection.h"
#include "engine/ui/selectable.h"

namespace quarn {

class Button : public Selectable {
public:
    SceneEvent onClick;

    void pointerUp(const PointerEvent& event, bool releasedOver) override;
};

}  // namespace quarn
