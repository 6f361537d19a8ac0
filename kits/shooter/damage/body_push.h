#pragma once
// How a hurt moves a character that walks on its own feet (its body is kinematic, led by its agent):
// a shot with force shoves it back a step, and a blast throws the body it kills through the air.
// Each is a routine of the character's own component, so it ends with the character.
#include "engine/core/component.h"
#include "engine/core/routine.h"

#include <glm/glm.hpp>

namespace quarn::shooter {

// How far a push of this force shoves a living character, in metres.
float staggerDistance(float force);
// The launch speed of a body thrown by a blast of this force, outwards and up, in metres per second.
glm::vec3 throwVelocity(glm::vec3 away, float force);

// Slides the character along the ground in the push's direction over a moment, never into a wall.
Routine stagger(Component& character, glm::vec3 direction, float force);
// Flies the dead body along its arc under gravity until it lands on the world's ground.
Routine thrown(Component& character, glm::vec3 velocity);

}  // namespace quarn::shooter
