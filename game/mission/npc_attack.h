#pragma once
// How an armed enemy shoots: bursts of shots at its brain's target, each aimed with the enemy's
// inaccuracy. It pulls the trigger of a kit weapon through the enemy's command record: the weapon
// the enemy carries, or else one it issues itself from its own settings (a rifle, or a bite for a
// melee attacker), which pushes what it hits, draws tracers and impacts, sounds, and hurts. It shows
// the muzzle flash, and in a match it shows the enemy on the minimap while it fires.
#include "engine/core/game_object.h"
#include "engine/physics/raycast_hit.h"
#include "kits/shooter/enemy_tuning.h"
#include "kits/shooter/npc/enemy_type.h"
#include "kits/shooter/npc/npc_attacker.h"

#include <string>
#include <vector>

namespace quarn {
class AudioSource;
class MeshRenderer;
}

namespace quarn::shooter {
class FighterCommand;
class FPSMovement;
class NpcBrain;
class Weapon;
class WeaponEffects;
}

namespace quarn::game {

class NPCAttack : public Component, public shooter::NpcAttacker {
public:
    shooter::EnemyType enemyType = shooter::EnemyType::Soldier;
    Ref<shooter::NpcBrain> AIComponent;
    Ref<shooter::WeaponEffects> WeaponEffectsComponent;
    Ref<shooter::FPSMovement> FPSWalker;
    Ref<GameObject> playerObj;
    Ref<Transform> myTransform;
    glm::vec3 targetPos{0};
    float range = 100;
    float inaccuracy = 0.5f;
    float fireRate = 0.097f;
    int burstShots = 0;
    int randomShots = 0;
    float force = 20;
    float damage = 10;
    bool isMeleeAttack = false;
    float damageAmt = 0;
    bool doneShooting = true;
    int shotsFired = 0;
    bool randBurstState = false;
    int randShotsAmt = 0;
    bool shooting = false;
    bool reloading = false;
    bool mFlashState = false;
    glm::vec3 rayOrigin{0};
    glm::vec3 targetDir{0};
    std::vector<RaycastHit> hits;
    bool hitObject = false;
    Ref<MeshRenderer> muzzleFlash;
    Ref<Transform> muzzleFlashTransform;
    std::string firesnd;
    float fireFxRandPitch = 0.86f;
    Ref<AudioSource> aSource;
    float shootStartTime = 0;
    Ref<shooter::FighterCommand> command;  // the enemy's record, made at enable when it has none
    Ref<shooter::Weapon> weapon;           // what it fires: the one it carries, else the one it issued

    // Takes its kind's damage from the world's enemy values.
    void applyTuning(const shooter::EnemyStatsTable& rows);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;

    void Fire() override;
    void FireOneShot();
    void CheckMarker();

private:
    void burstControl();
    void refuseNegative(int& count, const char* field);
    bool targetValid() const;
    glm::vec3 aimPoint() const;
    glm::vec3 spread(glm::vec3 point) const;
    void arm();
    Transform* carriedMuzzle() const;
    void tuneIssuedWeapon();
    void muzzleFlashStep();
    Transform* leanTransform() const;

    bool issued_ = false;  // the weapon is its own, made from its settings
};

}  // namespace quarn::game
