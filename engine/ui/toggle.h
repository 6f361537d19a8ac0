#pragma once
// An on/off control: a press flips it; its check graphic shows while it is on.
#include "engine/scene/reflection.h"
#include "engine/ui/selectable.h"

namespace quarn {

class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<Graphic> graphic;  // the check mark
    SceneValueEvent<bool> onValueChanged;

    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn = on; }

    void pointerUp(const PointerEvent& event, bool releasedOver) override;
    void beforeLayout() override;
};

}  // namespace quarn
