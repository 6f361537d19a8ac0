#include "kits/tween/tween.h"

namespace quarn::tween {

Routine progress(const Time& clock, TweenSpec spec, std::function<void(float)> step) {
    if (spec.delay > 0) co_await waitRealSeconds(spec.delay);
    double elapsed = 0;
    while (elapsed < spec.duration) {
        step(evaluate(spec.ease, static_cast<float>(elapsed / spec.duration)));
        co_await nextFrame();
        elapsed += clock.unscaledDeltaTime;
    }
    step(1.0f);
}

Routine moveTo(const Time& clock, TweenSpec spec, std::function<glm::vec3()> read,
               std::function<void(glm::vec3)> write, glm::vec3 target) {
    if (spec.delay > 0) co_await waitRealSeconds(spec.delay);
    const glm::vec3 from = read();
    spec.delay = 0;
    co_await progress(clock, spec, [&](float f) { write(from + (target - from) * f); });
}

}  // namespace quarn::tween
