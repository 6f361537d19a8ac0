#pragma once
// How well the autoplay bot plays, from one number between 0 (a beginner) and 1 (a sharp player):
// how long it takes to react to what it sees, how far its aim strays and how fast it can turn.
#include <algorithm>

namespace quarn::app::autoplay {

struct BotSkill {
    float reactionSeconds = 0.25f;  // from an enemy coming into view to the first turn toward it
    float aimErrorDegrees = 1.0f;   // the spread of the point it settles its aim on
    float turnDegreesPerSecond = 360;
    float burstSeconds = 0.35f;     // how long it holds the trigger in one burst

    static BotSkill at(float skill) {
        const float s = std::clamp(skill, 0.0f, 1.0f);
        BotSkill b;
        b.reactionSeconds = 0.6f - 0.4f * s;
        b.aimErrorDegrees = 4.0f - 3.2f * s;
        b.turnDegreesPerSecond = 120 + 240 * s;
        b.burstSeconds = 0.25f + 0.25f * s;
        return b;
    }
};

}  // namespace quarn::app::autoplay
