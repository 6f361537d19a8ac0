/*
 * Turns a touch position into a value and, before layout, the value into anchors for the fill and
 * the handle. Touches pass through a 0 to 1 fraction to setValue, which notifies; beforeLayout
 * constrains the field again without notifying, for values written to it directly.
 */
#include "engine/ui/slider.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {
const bool registered = [] {
    reflectEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                     {"RightToLeft", SliderDirection::RightToLeft},
                                                     {"BottomToTop", SliderDirection::BottomToTop},
                                                     {"TopToBottom", SliderDirection::TopToBottom}});
    reflectComponent<Slider>("Slider")
        .inherits<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged);
    return true;
}();

bool vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::constrain(float v) const {
    // The limits may come in either order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN and both infinities become the lower limit; NaN would otherwise pass through the clamp.
    v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float next = constrain(v);
    if (next == value) return;
    // Stored before the call, so a listener that reads the field sees the new value.
    value = next;
    onValueChanged.invoke(value);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Limits in falling order work: from 10 to 0, a value of 7
    // gives -3 / -10 = 0.3.
    return maxValue == minValue ? 0.0f : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::followPointer(const PointerEvent& e) {
    const int axis = vertical(direction) ? 1 : 0;
    if (e.localRect.size[axis] <= 0) return;
    const float t = (e.localPosition[axis] - e.localRect.min[axis]) / e.localRect.size[axis];
    // With min -50 and size 200, a touch at 0 gives t = 0.25, or 0.75 when reversed.
    setNormalizedValue(reversed(direction) ? 1 - t : t);
}

void Slider::pointerDown(const PointerEvent& event) {
    // The press is counted even while the slider ignores input, to match its release.
    Selectable::pointerDown(event);
    if (isInteractable()) followPointer(event);
}

void Slider::drag(const PointerEvent& event) {
    if (isInteractable()) followPointer(event);
}

void Slider::beforeLayout() {
    value = constrain(value);
    const int axis = vertical(direction) ? 1 : 0;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // A reversed fill grows from the far end: t = 0.3 spans the anchors 0.7 to 1.
        fill->anchorMin[axis] = reversed(direction) ? 1 - t : 0;
        fill->anchorMax[axis] = reversed(direction) ? 1 : t;
    }
    if (RectTransform* handle = handleRect.get())
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed(direction) ? 1 - t : t;
}

}  // namespace quarn
