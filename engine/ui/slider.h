#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the control; shown by a
// fill rectangle and a handle whose anchors follow the value.
#include "engine/scene/reflection.h"
#include "engine/ui/selectable.h"

namespace quarn {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;  // write it through setValue to notify the listeners
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SceneValueEvent<float> onValueChanged;

    // Clamps (and rounds for whole numbers); notifies when the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v) { value = constrain(v); }
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void pointerDown(const PointerEvent& event) override;
    void drag(const PointerEvent& event) override;
    void beforeLayout() override;

private:
    float constrain(float v) const;
    void followPointer(const PointerEvent& event);
};

}  // namespace quarn
