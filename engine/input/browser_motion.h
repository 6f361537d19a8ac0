#pragma once
// In the browser build, the pull of gravity the page last read from the phone's motion and orientation
// events, already turned into the screen's frame (x right, y up, z out of the screen; m/s^2). Nothing
// before the first event, and nothing at all outside the browser.
#include <glm/glm.hpp>

#include <optional>

namespace quarn {

std::optional<glm::vec3> browserGravity();

}  // namespace quarn
