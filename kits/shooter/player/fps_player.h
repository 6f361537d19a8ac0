#pragma once
// The player as the fight sees them: hit points, where the last hurt came from (the HUD points at
// it), the one announcement of their death, and the crosshair's usable item.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"

#include <glm/glm.hpp>

namespace quarn::shooter {

class FighterCommand;
class UsableItem;
class WeaponEffects;

class FPSPlayer : public Component, public DamageReceiver {
public:
    float hitPoints = 100;
    float maximumHitPoints = 100;
    // The level is being restarted: the player's controls do nothing.
    bool restarting = false;
    // How far the crosshair reaches for usable items, in metres.
    float useReach = 2.5f;

    // Where the last hurt came from: a flat unit direction from the player towards the attacker
    // (zero when the attacker stood exactly here or was unknown), and when, in game time.
    glm::vec3 lastAttackDirection{0};
    double lastHurtTime = -1;
    bool lastHurtWasMelee = false;

    // Runs once, when the hit points first reach 0 or below; ShooterEvents::playerDied too.
    Event<> died;

    bool dead() const { return dead_; }
    void ApplyDamage(const DamageInfo& damage) override;
    // Adds hit points up to the maximum; false when already full.
    bool heal(float amount);
    // Attacker's bearing from the player's facing, in degrees: 0 ahead, 90 to the right, -90 left.
    float attackerBearing() const;
    // The usable item the crosshair rests on, if any.
    UsableItem* usableItem() const;
    FighterCommand* input() const;
    // The effects component of this player's weapons (enemy fire draws its tracers with it too).
    WeaponEffects* weaponEffects() const;

    void update() override;

private:
    void watchCrosshair();
    void announceHurt(float amount, const Transform* attacker, bool isMelee);
    bool dead_ = false;
    Ref<GameObject> usableObject_;
    bool restingOnItem_ = false;
};

// Whether a fighter is the player (it carries the player's vitals): only the player's hits count
// as the player's, whatever weapon dealt them.
bool isPlayer(const GameObject* fighter);

}  // namespace quarn::shooter
