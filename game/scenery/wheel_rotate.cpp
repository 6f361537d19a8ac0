/*
 * Turns the object by speed degrees on every update, with no frame time involved: 6 degrees at 60
 * frames a second is a full turn each second.
 */
#include "game/scenery/wheel_rotate.h"

#include "engine/core/transform.h"
#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<WheelRotate>("WheelRotate").field("speed", &WheelRotate::speed);
    return true;
}();

}  // namespace

void WheelRotate::update() {
    if (speed != 0) transform().rotate({speed, 0, 0});
}

}  // namespace quarn::game
