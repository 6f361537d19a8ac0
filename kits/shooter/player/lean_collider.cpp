/*
 * Eases a lean value between full left and full right from the holds in the player's input, and
 * writes it each update as the collider's sideways position. Damage to the collider goes on to the
 * FPSPlayer found above it.
 */
#include "kits/shooter/player/lean_collider.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/player/fps_player.h"
#include "kits/shooter/fighter/fighter_command.h"

namespace quarn::shooter {

namespace {
const bool registered = [] {
    reflectComponent<LeanCollider>("LeanCollider")
        .field("leanDistance", &LeanCollider::leanDistance)
        .field("leanSpeed", &LeanCollider::leanSpeed);
    return true;
}();
}  // namespace

FPSPlayer* LeanCollider::player() const { return gameObject().getComponentInParent<FPSPlayer>(); }

DamageReceiver& LeanCollider::body() {
    FPSPlayer* owner = player();
    // Without a player above, the collider answers as its own body, so the reference is valid
    // either way.
    return owner ? static_cast<DamageReceiver&>(*owner) : *this;
}

void LeanCollider::ApplyDamage(const DamageInfo& damage) {
    if (FPSPlayer* owner = player()) owner->ApplyDamage(damage);
}

void LeanCollider::update() {
    FPSPlayer* body = player();
    const FighterCommand* controls = body ? body->input() : nullptr;
    float wanted = 0;
    // Both holds together cancel to 0, and during a restart the lean returns upright.
    if (controls && !body->restarting) wanted = float(controls->leanRightHold) - float(controls->leanLeftHold);
    // At leanSpeed 4, a 0.025 s frame moves the lean by 0.1, which is 0.045 m at the default
    // leanDistance.
    lean_ = math::moveTowards(lean_, wanted, leanSpeed * time().deltaTime);
    glm::vec3 local = transform().localPosition();
    local.x = offset();
    transform().setLocalPosition(local);
}

}  // namespace quarn::shooter
