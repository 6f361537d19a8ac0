/*
 * Clamps each part of a steering vector on its own, so (1, 1) keeps its length of 1.41, and hands
 * both to the input service, if there is one.
 */
#include "game/dropin/steering_axes.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace quarn::game::Verrine::SkyDiver {

void writeSteering(World& world, glm::vec2 steer) {
    auto* input = world.service<Input>();
    if (!input) return;
    steer = glm::clamp(steer, glm::vec2(-1), glm::vec2(1));
    input->setVirtualAxis(kSteerSideways, steer.x);
    input->setVirtualAxis(kSteerForward, steer.y);
}

}  // namespace quarn::game::Verrine::SkyDiver
