/*
 * Registers the outfit's fields for scenes and, on waking, hands them to fitOutNpc, which adds a
 * head and whichever other parts the object lacks.
 */
#include "kits/shooter/npc/npc_outfit.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/npc/npc_builder.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<NpcOutfit>("NpcOutfit")
        .field("enemyType", &NpcOutfit::enemyType)
        .field("model", &NpcOutfit::model)
        .field("weapon", &NpcOutfit::weapon);
    return true;
}();
}  // namespace

void NpcOutfit::awake() { fitOutNpc(gameObject(), enemyType, {model, weapon}); }

}  // namespace quarn::shooter
