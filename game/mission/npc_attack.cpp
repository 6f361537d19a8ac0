/*
 * Drives an enemy's shooting in bursts. Each update decides whether the burst goes on; Fire holds
 * the shots to the fire rate, and FireOneShot aims from what the NpcBrain last saw, works the
 * weapon's trigger through the FighterCommand and copies the shot's report into this component's
 * fields. lateUpdate then shows the muzzle flash for the first part of the interval. Both steps
 * time themselves by shootStartTime, and onEnable must have gathered the brain, player and weapon
 * before a shot can leave.
 */
#include "game/mission/npc_attack.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/model/model_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/content_errors.h"
#include "engine/scene/reflection.h"
#include "game/mission/muzzle_flash.h"
#include "game/state/game_configuration.h"
#include "kits/minimap/map_marker.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_outfit.h"
#include "kits/shooter/npc/player_lookup.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/weapons/weapon_effects.h"
#include "kits/shooter/weapons/issued_weapon.h"
#include "kits/shooter/weapons/weapon.h"
#include "kits/shooter/weapons/weapon_inventory.h"
#include "kits/shooter/fighter/fighter_command.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace quarn::game {

namespace {

constexpr float kCloseRange = 2.5f;       // nearer than this an enemy aims exactly, without spread
constexpr double kFlashShare = 0.33;      // of the fire rate: how long a muzzle flash shows

const bool registered = [] {
    reflectComponent<NPCAttack>("NPCAttack")
        .field("enemyType", &NPCAttack::enemyType)
        .field("AIComponent", &NPCAttack::AIComponent)
        .field("playerObj", &NPCAttack::playerObj)
        .field("myTransform", &NPCAttack::myTransform)
        .field("targetPos", &NPCAttack::targetPos)
        .field("range", &NPCAttack::range)
        .field("inaccuracy", &NPCAttack::inaccuracy)
        .field("fireRate", &NPCAttack::fireRate)
        .field("burstShots", &NPCAttack::burstShots)
        .field("randomShots", &NPCAttack::randomShots)
        .field("force", &NPCAttack::force)
        .field("damage", &NPCAttack::damage)
        .field("isMeleeAttack", &NPCAttack::isMeleeAttack)
        .field("damageAmt", &NPCAttack::damageAmt)
        .field("doneShooting", &NPCAttack::doneShooting)
        .field("shotsFired", &NPCAttack::shotsFired)
        .field("randBurstState", &NPCAttack::randBurstState)
        .field("randShotsAmt", &NPCAttack::randShotsAmt)
        .field("shooting", &NPCAttack::shooting)
        .field("reloading", &NPCAttack::reloading)
        .field("mFlashState", &NPCAttack::mFlashState)
        .field("rayOrigin", &NPCAttack::rayOrigin)
        .field("targetDir", &NPCAttack::targetDir)
        .field("hitObject", &NPCAttack::hitObject)
        .field("muzzleFlash", &NPCAttack::muzzleFlash)
        .field("muzzleFlashTransform", &NPCAttack::muzzleFlashTransform)
        .field("firesnd", &NPCAttack::firesnd)
        .field("fireFxRandPitch", &NPCAttack::fireFxRandPitch)
        .field("aSource", &NPCAttack::aSource)
        .field("shootStartTime", &NPCAttack::shootStartTime)
        .method("Fire", &NPCAttack::Fire);
    return true;
}();

// The weapon a carried model shows ("weapon_ak47" is an AK47), so the kill feed can name what an
// enemy's issued rifle is; a model of no known weapon names none.
shooter::WeaponName weaponShownBy(std::string_view model) {
    // Only the weapon's own text is lowered for the comparison, so the model's name must be in
    // lower case: "weapon_AK47" gives Unarmed. The lengths must match too, so "weapon_ak" is not
    // an AK47.
    constexpr std::string_view kPrefix = "weapon_";
    if (!model.starts_with(kPrefix)) return shooter::WeaponName::Unarmed;
    model.remove_prefix(kPrefix.size());
    for (int i = 0; i < static_cast<int>(shooter::WeaponName::Unused); ++i) {
        const auto name = static_cast<shooter::WeaponName>(i);
        const std::string_view text = shooter::weaponText(name);
        if (std::equal(text.begin(), text.end(), model.begin(), model.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return name;
    }
    return shooter::WeaponName::Unarmed;
}

}  // namespace

void NPCAttack::applyTuning(const shooter::EnemyStatsTable& rows) { shooter::takeStat(damage, rows[enemyType].damage); }

void NPCAttack::awake() {
    // Without a tuning table in the world, the damage set in the scene stays.
    if (const shooter::EnemyStatsTable* rows = shooter::EnemyTuning::in(world())) applyTuning(*rows);
    refuseNegative(burstShots, "burstShots");
    refuseNegative(randomShots, "randomShots");
}

// A negative count would read as no burst at all, or draw from an empty range: told once, read as none.
void NPCAttack::refuseNegative(int& count, const char* field) {
    if (count >= 0) return;
    ContentErrors::of(world()).report(fmt::format("{} {}", gameObject().name, field),
                                      fmt::format("{}: NPCAttack {} is {}: expected 0 or more shots; read as 0", gameObject().name,
                                                  field, count));
    count = 0;
}

void NPCAttack::onEnable() {
    myTransform = &transform();
    // A flash that is already set is kept, so enabling the enemy again does not hang a second one.
    if (!muzzleFlash)
        if (Transform* muzzle = carriedMuzzle()) muzzleFlash = &hangMuzzleFlash(*muzzle, glm::vec3(0));
    if (MeshRenderer* flash = muzzleFlash.get()) muzzleFlashTransform = &flash->transform();
    AIComponent = gameObject().getComponent<shooter::NpcBrain>();
    playerObj = shooter::CameraControl::mainPlayer(world());
    if (GameObject* player = playerObj.get()) {
        FPSWalker = player->getComponent<shooter::FPSMovement>();
        // The player's weapons hang below the player or below the camera that follows it.
        WeaponEffectsComponent = player->getComponentInChildren<shooter::WeaponEffects>();
        if (!WeaponEffectsComponent)
            if (auto* camera = shooter::CameraControl::ofMainCamera(world()))
                WeaponEffectsComponent = camera->gameObject().getComponentInChildren<shooter::WeaponEffects>();
    }
    aSource = gameObject().getComponent<AudioSource>();
    // Puts the last shot far enough back that the first is not held up: with a fireRate of 0.5
    // this is -1, and at time 0 the interval that ended at -0.5 is over.
    shootStartTime = -2 * fireRate;
    // Comes after the player lookup, because the weapon rig is given the WeaponEffects found
    // there.
    arm();
    if (GameConfiguration::gameMode == GameMode::BattleRoyale) {
        // In a match every opponent fights every other one, not only the player.
        if (shooter::NpcBrain* brain = AIComponent.get()) brain->fightsBots = true;
        // The player's minimap shows an opponent while it fires: each one needs a marker.
        if (!gameObject().getComponent<minimap::MapMarker>()) gameObject().addComponent<minimap::MapMarker>();
    }
}

// A fighter that falls mid-shot stops running its flash step: the flash goes out with it, or it
// would glow on the body for good.
void NPCAttack::onDisable() {
    if (MeshRenderer* flash = muzzleFlash.get()) flash->setEnabled(false);
    mFlashState = false;
}

// The muzzle of the weapon model the enemy carries in its hand, if any.
Transform* NPCAttack::carriedMuzzle() const {
    // The first model with a "muzzle" socket wins; without one the result is null and no flash is
    // hung.
    for (ModelRenderer* model : gameObject().getComponentsInChildren<ModelRenderer>())
        if (Transform* muzzle = model->socket("muzzle")) return muzzle;
    return nullptr;
}

// The enemy's record and weapon: a brain's fighter always aims at a point.
void NPCAttack::arm() {
    command = gameObject().getComponent<shooter::FighterCommand>();
    if (!command) command = &gameObject().addComponent<shooter::FighterCommand>();
    command->aimAtPoint = true;
    // A rig the enemy already has is used with its own settings. Only a weapon issued here sets
    // issued_, which lets FireOneShot overwrite its damage, force, sound and muzzle before each
    // shot.
    shooter::WeaponInventory* rig = gameObject().getComponentInChildren<shooter::WeaponInventory>();
    if (!rig) {
        rig = &shooter::issueWeapon(gameObject(), isMeleeAttack ? shooter::WeaponClass::Melee : shooter::WeaponClass::Rifle);
        issued_ = true;
        if (const auto* outfit = gameObject().getComponent<shooter::NpcOutfit>())
            rig->current->weaponName = weaponShownBy(outfit->weapon);
    }
    if (WeaponEffectsComponent) rig->drawer = WeaponEffectsComponent;
    weapon = rig->current;
}

// The weapon it issued itself fires with its own settings, which the fight may have changed since.
void NPCAttack::tuneIssuedWeapon() {
    shooter::Weapon& gun = *weapon;
    gun.damage = damage;
    gun.force = force;
    gun.fireSound = firesnd;
    gun.lowestPitch = fireFxRandPitch;
    gun.muzzle = muzzleFlashTransform;
}

// Null without a player, so callers must allow for that.
Transform* NPCAttack::leanTransform() const {
    GameObject* player = playerObj.get();
    return player ? shooter::findPlayerLean(player->transform()) : nullptr;
}

void NPCAttack::update() { burstControl(); }

void NPCAttack::lateUpdate() { muzzleFlashStep(); }

// A target with a brain counts while that brain is active and enabled. Otherwise the target must
// be the player's own transform or its lean transform; anything else ends the burst.
bool NPCAttack::targetValid() const {
    shooter::NpcBrain* brain = AIComponent.get();
    if (!brain) return false;
    if (shooter::NpcBrain* other = brain->targetBrain.get()) return other->isActiveAndEnabled();
    Transform* target = brain->target.get();
    if (!target) return false;
    GameObject* player = playerObj.get();
    return (player && target == &player->transform()) || target == leanTransform();
}

// Carries a burst on but does not begin one after doneShooting is set: that takes a Fire call from
// elsewhere. With burstShots 3 and a draw of 1, shots go on until shotsFired is 4, and the next
// update ends the burst.
void NPCAttack::burstControl() {
    const double now = time().time;
    // Cleared before Fire is called, so a shot that has come due leaves in this same update.
    if (now > shootStartTime + fireRate) shooting = false;
    if (!doneShooting && shotsFired < burstShots + randShotsAmt && targetValid()) {
        Fire();
        // The extra shots are drawn once per burst; drawing on every update would keep moving the
        // burst's end.
        if (!randBurstState) {
            randShotsAmt = world().random().range(0, randomShots);
            randBurstState = true;
        }
    } else {
        // Reached when the burst is full and also when the target is lost, so a broken-off burst
        // is not resumed where it stopped.
        shotsFired = 0;
        doneShooting = true;
        randBurstState = false;
    }
    CheckMarker();
}

// Lets at most one shot out per interval. After a shot at 10.0 with a fireRate of 0.2, calls up to
// 10.2 do nothing. A later call that still finds shooting set only clears it, and the shot waits
// for the next call; burstControl avoids that wait by clearing the flag first.
void NPCAttack::Fire() {
    if (reloading) {
        shooting = false;
        return;
    }
    const double now = time().time;
    if (shooting) {
        if (now > shootStartTime + fireRate) shooting = false;
        return;
    }
    FireOneShot();
    shootStartTime = static_cast<float>(now);
    shooting = true;
    // Reopens the burst, so burstControl goes on firing after a single call from outside.
    doneShooting = false;
}

// Each axis is shifted on its own, so the points fill a box, not a ball: with an inaccuracy of
// 0.5, x = 10 lands between 9.5 and 10.5.
glm::vec3 NPCAttack::spread(glm::vec3 point) const {
    Random& random = world().random();
    const float x = random.range(-inaccuracy, inaccuracy);
    const float y = random.range(-inaccuracy, inaccuracy);
    const float z = random.range(-inaccuracy, inaccuracy);
    return point + glm::vec3(x, y, z);
}

// Needs a brain, which FireOneShot checks first. Beyond close range, another fighter and a
// crouched or prone player are aimed at around the seen position itself. Otherwise the point is
// raised by targetEyeHeight along the player's up direction: a seen height of 1 and an eye height
// of 0.6 give 1.6 before spread.
glm::vec3 NPCAttack::aimPoint() const {
    shooter::NpcBrain* brain = AIComponent.get();
    const glm::vec3 seen = brain->lastVisibleTargetPosition;
    if (glm::distance(transform().position(), seen) <= kCloseRange) return seen;
    if (brain->targetBrain) return spread(seen);
    shooter::FPSMovement* walker = FPSWalker.get();
    if (walker && (walker->crouched() || walker->prone())) return spread(seen);
    GameObject* player = playerObj.get();
    const glm::vec3 up = player ? player->transform().up() : glm::vec3(0, 1, 0);
    return spread(seen) + up * brain->targetEyeHeight;
}

void NPCAttack::FireOneShot() {
    shooter::NpcBrain* brain = AIComponent.get();
    shooter::FighterCommand* record = command.get();
    shooter::Weapon* gun = weapon.get();
    // Leaves before any state changes, so a shot that could not be fired is not counted towards
    // the burst and lights no flash.
    if (!brain || !record || !gun) return;
    targetPos = aimPoint();
    // Must come before the trigger is pulled, so that this shot already uses the current settings.
    if (issued_) tuneIssuedWeapon();
    // The trigger goes down and comes up inside this step, so the weapon fires exactly this shot.
    record->aimAtPoint = true;
    record->aimPoint = targetPos;
    record->fireHold = true;
    gun->followTrigger();
    record->fireHold = false;

    // Read after followTrigger, since the report describes the shot just fired.
    const shooter::ShotReport& shot = gun->lastShot();
    rayOrigin = shot.origin;
    targetDir = shot.direction;
    hits = shot.hits;
    hitObject = shot.hit() != nullptr;
    // A miss leaves damageAmt at the value of the last shot that hit.
    if (hitObject) damageAmt = shot.damage;
    // Only asks for the flash; muzzleFlashStep lights it in lateUpdate, once Fire has stamped the
    // shot's time.
    mFlashState = true;
    ++shotsFired;
    setEnabled(true);
}

// mFlashState marks a flash still waiting to be lit and is cleared on lighting. With a fireRate of
// 0.3 the flash stays on for about 0.1 seconds after the shot, then goes out.
void NPCAttack::muzzleFlashStep() {
    MeshRenderer* flash = muzzleFlash.get();
    if (!flash) return;
    if (time().time - static_cast<double>(shootStartTime) < static_cast<double>(fireRate) * kFlashShare) {
        if (mFlashState) {
            flash->setEnabled(true);
            mFlashState = false;
        }
    } else if (!mFlashState) {
        flash->setEnabled(false);
    }
}

// Called at the end of burstControl, so it sees this update's shot. The marker stays up between
// the shots of a burst, because shooting holds until the interval has passed.
void NPCAttack::CheckMarker() {
    if (GameConfiguration::gameMode != GameMode::BattleRoyale) return;
    auto* marker = gameObject().getComponent<minimap::MapMarker>();
    if (!marker) return;
    if (shooting) marker->Show();
    else marker->Hide();
}

}  // namespace quarn::game
