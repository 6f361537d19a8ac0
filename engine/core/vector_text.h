#pragma once
// How the engine writes a vector in a log line: "(1.00, 2.50, -3.00)".
#include <glm/glm.hpp>

#include <string>

namespace quarn {

std::string vectorText(glm::vec3 v);

}  // namespace quarn
