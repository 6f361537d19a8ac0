#pragma once
// An accelerator or brake pedal: while held its value rises toward 1, released it falls back to 0,
// each at its own rate; every change is reported.
#include "engine/scene/reflection.h"
#include "engine/ui/selectable.h"

namespace quarn::touch {

class Pedal : public Selectable {
public:
    float riseTime = 0.25f;  // seconds from released to floored
    float fallTime = 0.15f;  // seconds from floored to released
    SceneValueEvent<float> onValue;

    float value() const { return value_; }
    void update() override;

private:
    float value_ = 0;
};

}  // namespace quarn::touch
