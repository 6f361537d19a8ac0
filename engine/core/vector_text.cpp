/*
 * Prints each component with two decimals, so small differences disappear.
 */
#include "engine/core/vector_text.h"

#include <fmt/core.h>

namespace quarn {

std::string vectorText(glm::vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace quarn
