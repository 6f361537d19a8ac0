/*
 * A command that aims at a point takes precedence over a following camera; with neither, there is
 * no ray.
 */
#include "kits/shooter/fighter/fighter_eyes.h"

#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_brain.h"

namespace quarn::shooter {

namespace {

std::optional<AimRay> aimAtPoint(const GameObject& fighter, const FighterCommand& command) {
    const NpcBrain* brain = fighter.getComponent<NpcBrain>();
    AimRay ray;
    ray.origin = brain ? brain->eyePosition() : fighter.transform().position();
    ray.layers = brain ? static_cast<LayerMask>(brain->searchLayers) : kShotLayers;
    const glm::vec3 to = command.aimPoint - ray.origin;
    ray.reach = glm::length(to);
    // An offset of (3, 0, 4) gives reach 5 and direction (0.6, 0, 0.8). A point exactly at the eye
    // would divide by zero, so the fighter's forward is used, and its reach of 0 then means as far
    // as the weapon goes.
    ray.direction = ray.reach > 0 ? to / ray.reach : fighter.transform().forward();
    return ray;
}

}  // namespace

std::optional<AimRay> aimOf(const GameObject& fighter) {
    if (const FighterCommand* command = fighter.getComponent<FighterCommand>(); command && command->aimAtPoint)
        return aimAtPoint(fighter, *command);
    if (const CameraControl* view = CameraControl::following(fighter)) return view->ownAimRay();
    return std::nullopt;
}

}  // namespace quarn::shooter
