/*
 * Turns a wanted direction into one frame's mouse movement, and draws a random miss that grows
 * with distance.
 */
#include "app/autoplay/bot_aim.h"

#include "app/autoplay/bot_dice.h"
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_skill.h"
#include "app/autoplay/bot_view.h"
#include "kits/shooter/player/smooth_look.h"

#include <glm/gtc/constants.hpp>

namespace quarn::app::autoplay {

void turnViewToward(BotHands& hands, const OwnView& own, glm::vec3 direction, float maxDegrees) {
    if (!own.look || glm::length(direction) < 1e-4f) return;
    // The view eases after the controls, so each frame moves only part of the way.
    constexpr float kGain = 0.35f;
    // Wrapping takes the short way round: from 170 to -170 degrees the raw difference of -340
    // becomes 20, and the gain leaves 7.
    float yaw = wrapDegrees(yawOf(direction) - yawOf(own.forward)) * kGain;
    float pitch = (pitchOf(direction) - pitchOf(own.forward)) * kGain;
    const float size = std::hypot(yaw, pitch);
    // One factor for both angles caps the step without changing the turn's direction.
    if (size > maxDegrees && size > 0) {
        yaw *= maxDegrees / size;
        pitch *= maxDegrees / size;
    }
    hands.turn(yaw, pitch, own.look->lookSpeed());
}

glm::vec3 aimStray(BotDice& dice, const BotSkill& skill, float distance) {
    const float angle = dice.between(0, glm::two_pi<float>());
    // A drawn error of 2 degrees at 50 metres gives about 1.75 metres.
    const float stray = std::tan(glm::radians(skill.aimErrorDegrees * dice.unit())) * distance;
    return glm::vec3(std::cos(angle), std::sin(angle) * 0.7f, std::sin(angle)) * stray;
}

}  // namespace quarn::app::autoplay
