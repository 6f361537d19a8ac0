#pragma once
// The axes the diver steers by; every steering control of the drop writes them as the keys and a
// pad's stick do.
#include <glm/glm.hpp>

namespace quarn {
class World;
}

namespace quarn::game::Verrine::SkyDiver {

inline constexpr const char* kSteerSideways = "Horizontal";
inline constexpr const char* kSteerForward = "Vertical";

// Writes both axes (each clamped to -1..1) as the on-screen controls' share of them.
void writeSteering(World& world, glm::vec2 steer);

}  // namespace quarn::game::Verrine::SkyDiver
