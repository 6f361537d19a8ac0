#pragma once
// Tweens as routines: a component starts one (restartRoutine) and it moves a value to a target over
// a time along a named easing curve. They run on unscaled time, so UI motion goes on while a pause
// menu holds game time at 0, and they end when their owner's object is deactivated or destroyed.
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "kits/tween/easing.h"

#include <glm/glm.hpp>

#include <functional>

namespace quarn::tween {

struct TweenTiming {
    float duration = 0.1f;  // seconds; 0 jumps to the target on the first step
    Ease ease = Ease::Linear;
    float delay = 0;        // seconds before the move begins
};

// Calls step with the eased fraction once at the start (0) and then every frame until it has passed
// exactly 1, the last call.
Routine progress(const Time& clock, TweenTiming timing, std::function<void(float)> step);

// Moves a vector from wherever read() says it is when the move begins to target.
Routine moveTo(const Time& clock, TweenTiming timing, std::function<glm::vec3()> read,
               std::function<void(glm::vec3)> write, glm::vec3 target);

}  // namespace quarn::tween
