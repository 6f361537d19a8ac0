#pragma once
// An on-screen button that reports its pressed state: true when a finger comes down on it, false
// when the last finger holding it lets go (wherever it lets go).
#include "engine/scene/reflection.h"
#include "engine/ui/selectable.h"

namespace quarn::touch {

class HoldButton : public Selectable {
public:
    SceneValueEvent<bool> onHold;

    void pointerDown(const PointerEvent& event) override;
    void pointerUp(const PointerEvent& event, bool releasedOver) override;
};

}  // namespace quarn::touch
