#pragma once
// One of a fighter's weapons: its stats, magazine and reserve, and how it fires. It follows its
// owner's command record and aims from its owner's eyes. In the player's hands hit-scan guns shoot
// along the crosshair's ray (spread widening while moving, narrowing while aiming or low), melee
// weapons strike a short sphere ahead, the bow looses an arrow and the grenade is thrown; a brain's
// fighter shoots and strikes at the point its record aims at (aimed_shot.h).
// Only the weapon in hand is active; the inventory switches between them.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "kits/shooter/weapons/aimed_shot.h"
#include "kits/shooter/weapons/weapon_name.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace quarn::shooter {

class WeaponInventory;
class FighterCommand;

// A copy of the template (or a bare object when there is none), active, at a point.
GameObject& spawnProjectile(World& world, const Ref<GameObject>& look, const char* name, glm::vec3 at);

enum class WeaponClass { Rifle, Pistol, Shotgun, Sniper, Melee, Bow, Grenade };

class Weapon : public Component {
public:
    WeaponName weaponName = WeaponName::Unarmed;
    WeaponClass weaponClass = WeaponClass::Rifle;
    std::string picture;        // the HUD's picture of this weapon
    float damage = 20;
    int magazineSize = 30;      // rounds a full magazine holds
    int ammo = 30;              // rounds in the magazine now
    int reloadAmount = 30;      // rounds one reload can put in
    int reserveAmmo = 120;
    int maximumReserve = 300;
    float range = 100;
    float fireRate = 0.1f;      // seconds between shots
    bool automatic = true;      // keeps firing while the trigger is held
    int pellets = 1;
    float spread = 1.0f;        // degrees, hip fire standing still
    float movingSpread = 3.0f;  // degrees added at a full run
    float aimSpreadFactor = 0.15f;
    float crouchSpreadFactor = 0.6f;
    float recoil = 0.8f;        // degrees the view kicks up per shot
    float reloadTime = 1.8f;
    float zoomFieldOfView = 45;  // while aiming; a scope narrows it a lot
    bool scoped = false;
    float meleeReach = 1.8f;
    float force = 20;            // push given to a body that is hit
    float noiseReach = 45;       // characters this near hear the shot
    std::string fireSound = "shot_rifle";
    float lowestPitch = 1;       // a brain's shots sound at a random pitch from this up to 1
    bool bottomless = false;     // never spends a round (the guns enemies are issued)
    Ref<Transform> muzzle;       // where shots leave; empty: a "Muzzle" child or the model's socket
    // Thrown and loosed weapons.
    float projectileSpeed = 45;
    float fuse = 3;
    float blastRadius = 6;
    float throwUp = 3;               // m/s added upwards to a throw, for an arc
    Ref<GameObject> projectile;      // a template for what it looses or throws (its look)
    // Whether the player carries it (one of the equipped weapons).
    bool haveWeapon = false;

    // Takes the stored stats of this weapon as the game loaded them: every weapon but the grenade
    // (which keeps its own values) and the unarmed slot.
    void applyStoredStats(int storedDamage, int clip, float storedRange, bool carried);

    bool reloading() const { return reloadEnds_ > 0; }
    bool ready() const;
    // Spread in degrees for the player's current stance, movement and aim.
    float currentSpread() const;
    // Fires once if it can; true when a shot, strike, arrow or throw went out.
    bool fire();
    // Acts on the owner's record now: reload, trigger, melee. The weapon does this every frame; a
    // brain that pulls the trigger inside its own step calls it to have the shot land there.
    void followTrigger();
    // The fighter that holds it (its inventory's owner), if any.
    GameObject* owner() const;
    // What its last shot at a brain's aim point did.
    const ShotReport& lastShot() const { return lastShot_; }
    void reload();
    // The muzzle: a "Muzzle" child, else its model's "muzzle" socket, else a little ahead of it;
    // in the view from behind, the player's hands.
    glm::vec3 muzzlePosition() const;
    // The muzzle the weapon itself has (the muzzle field, a "Muzzle" child or a socket), if any.
    std::optional<glm::vec3> ownMuzzle() const;

    // Where the weapon sits in view when held (its place in the scene); switching lowers it from here.
    glm::vec3 restPosition() const { return rest_; }

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    WeaponInventory* inventory() const;
    FighterCommand* controls() const;
    bool aimedByBrain() const;
    void spendRound();
    void shoot();
    void strike();
    void loose();
    void kickAndSound();
    double nextShot_ = 0;
    double reloadEnds_ = 0;
    bool triggerWasHeld_ = false;
    ShotReport lastShot_;
    glm::vec3 rest_{0};
};

}  // namespace quarn::shooter
