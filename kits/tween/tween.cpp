#include "kits/tween/tween.h"

namespace quarn::tween {

namespace {

// The eased fraction of the way after `elapsed` seconds, exactly 1 once the time is up.
float easedAt(const TweenTiming& timing, double elapsed) {
    return elapsed < timing.duration ? evaluate(timing.ease, static_cast<float>(elapsed / timing.duration)) : 1.0f;
}

}  // namespace

// Both loops are written out rather than one awaiting the other: a nested routine costs the
// scheduler a lookup on every frame.
Routine progress(const Time& clock, TweenTiming timing, std::function<void(float)> step) {
    if (timing.delay > 0) co_await waitRealSeconds(timing.delay);
    for (double elapsed = 0;; elapsed += clock.unscaledDeltaTime) {
        step(easedAt(timing, elapsed));
        if (elapsed >= timing.duration) co_return;
        co_await nextFrame();
    }
}

Routine moveTo(const Time& clock, TweenTiming timing, std::function<glm::vec3()> read,
               std::function<void(glm::vec3)> write, glm::vec3 target) {
    if (timing.delay > 0) co_await waitRealSeconds(timing.delay);
    const glm::vec3 from = read();
    for (double elapsed = 0;; elapsed += clock.unscaledDeltaTime) {
        write(from + (target - from) * easedAt(timing, elapsed));
        if (elapsed >= timing.duration) co_return;
        co_await nextFrame();
    }
}

}  // namespace quarn::tween
