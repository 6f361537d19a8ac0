#pragma once
// Icons of the weapons drawn from their models: a sprite "weapon_<Name>" (weapon_M4, weapon_Bow, ...)
// for each weapon with a model file (content/models/weapon_<name>.json), for the store's showcase and
// the equipment screen.
#include "engine/ui/sprite_shapes.h"

#include <vector>

namespace quarn {
class World;
}

namespace quarn::game {

std::vector<sprite_shapes::ShapeSpec> weaponSilhouetteSprites(World& world);

}  // namespace quarn::game
