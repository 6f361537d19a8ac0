#include "kits/shooter/weapons/effect_spawn.h"

namespace quarn::shooter {

// Until the engine's effects system is in, effects are silent: the calls already say what and where.
void spawnEffect(World&, std::string_view, glm::vec3, glm::vec3) {}

}  // namespace quarn::shooter
