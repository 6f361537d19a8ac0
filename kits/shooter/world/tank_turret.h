#pragma once
// A tank's gun: turns its turret towards the player once the player is inside its attack range and
// in sight, and fires a shell when it points at them. Every tank's shells do the same damage, which
// the world's enemy values set with its range. The hull's hit points are an explosive object beside it.
#include "engine/core/game_object.h"
#include "kits/shooter/enemy_tuning.h"
#include "kits/shooter/layers_and_tags.h"

#include <string>

namespace quarn::shooter {

class TankTurret : public Component {
public:
    // The damage every tank's shells do in a world (10 until the world's enemy values set it).
    static int& bulletDamage(World& world);

    float attackRange = 30;
    float turnSpeed = 45;      // degrees per second
    float fireInterval = 3;    // seconds between shells
    float aimTolerance = 4;    // degrees off the player at which it fires
    float thinkInterval = 0.25f;
    int searchLayers = static_cast<int>(kShotLayers);
    std::string sound = "shot_launcher";
    Ref<Transform> turret;  // turns about the vertical; the tank itself when empty
    Ref<Transform> muzzle;  // where shells leave; the turret when empty

    bool aiming() const { return aiming_; }
    int shellsFired() const { return shellsFired_; }
    // Takes the range, and sets the damage every tank's shells share.
    void applyTuning(const EnemyStatsTable& rows);

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void think();
    bool turnTowardsTarget();
    void fire();
    Transform& turretTransform() const;
    glm::vec3 muzzlePosition() const;

    Ref<Transform> target_;
    bool aiming_ = false;
    double nextThink_ = 0;
    double lastShot_ = -1e9;
    int shellsFired_ = 0;
};

}  // namespace quarn::shooter
