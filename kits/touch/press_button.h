#pragma once
// An on-screen button that acts the moment a finger comes down on it, not on release: a jump or a
// shot must not wait for the finger to lift.
#include "engine/scene/reflection.h"
#include "engine/ui/selectable.h"

namespace quarn::touch {

class PressButton : public Selectable {
public:
    SceneEvent onPress;

    void pointerDown(const PointerEvent& event) override;
};

}  // namespace quarn::touch
