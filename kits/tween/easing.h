#pragma once
// Named easing curves: map the elapsed fraction of a tween (0..1) to the fraction of the way done.
namespace quarn::tween {

enum class Ease : int {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseOutBack,
};

// t is clamped to 0..1; every curve gives 0 at 0 and 1 at 1 (ease-out-back overshoots in between).
float evaluate(Ease ease, float t);

}  // namespace quarn::tween
