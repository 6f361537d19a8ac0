#pragma once
// The world's clocks: scaled game time, unscaled and real time, the fixed step and frame counts.
#include <cstdint>

namespace quarn {

struct Time {
    float deltaTime = 0;          // scaled; the fixed step length inside fixed steps
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall runs at most this much game time
    double time = 0;                 // game time: sum of scaled frame times
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    double fixedTime = 0;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

}  // namespace quarn
