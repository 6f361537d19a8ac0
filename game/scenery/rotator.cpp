/*
 * Turns the object by the horizontal axis on each physics step; a world without an input service
 * counts as no push.
 */
#include "game/scenery/rotator.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<Rotator>("Rotator").field("Speed", &Rotator::Speed).field("time", &Rotator::time);
    return true;
}();

}  // namespace

void Rotator::fixedUpdate() {
    const Input* input = world().service<Input>();
    const float push = input ? input->getAxis("Horizontal") : 0.0f;
    if (push == 0) return;
    // Component:: is needed because the field time hides the inherited function. Half a push at
    // Speed 90 over 0.02 seconds turns 0.9 degrees.
    transform().rotate({0, push * Component::time().fixedDeltaTime * Speed, 0});
}

}  // namespace quarn::game
