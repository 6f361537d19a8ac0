#pragma once
// The flash an enemy's shot shows at its muzzle: a small glowing ball, hidden until a shot.
#include "engine/core/game_object.h"

namespace quarn {
class MeshRenderer;
}

namespace quarn::game {

MeshRenderer& hangMuzzleFlash(Transform& at, glm::vec3 localPosition);

}  // namespace quarn::game
