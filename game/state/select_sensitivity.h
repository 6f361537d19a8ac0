#pragma once
// A panel with only the look-sensitivity slider; the slider starts at the stored value.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace quarn {
class Slider;
}

namespace quarn::game {

class SelectSensitivity : public Component {
public:
    static constexpr float kDefaultSensitivity = 0.5f;

    Ref<Slider> sensitivityslider;

    void start() override;
    void OnSensitivityValueChanged();
};

}  // namespace quarn::game
