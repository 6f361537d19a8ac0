#include "game/mission/npc_attack.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/reflection.h"
#include "game/state/game_configuration.h"
#include "kits/minimap/map_marker.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/damage/damage_receivers.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/player_lookup.h"
#include "kits/shooter/npc/sight.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/shooter/weapons/weapon_effects.h"

namespace quarn::game {

namespace {

constexpr float kCloseRange = 2.5f;       // nearer than this an enemy aims exactly, without spread
constexpr float kShotLoudness = 0.8f;     // of full loudness, whatever the source's volume
constexpr float kTracerDistance = -3;
constexpr float kSwimTracerDistance = 0;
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

}  // namespace

void NPCAttack::applyTuning(const shooter::EnemyStats& stats) {
    damage = enemyType == shooter::EnemyType::Dog ? static_cast<float>(stats.dogBiteDamage) : stats.soldierShotDamage;
}

void NPCAttack::awake() {
    if (const shooter::EnemyStats* stats = shooter::EnemyTuning::in(world())) applyTuning(*stats);
}

void NPCAttack::onEnable() {
    myTransform = &transform();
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
    shootStartTime = -2 * fireRate;
    if (GameConfiguration::gameMode == GameMode::BattleRoyale) {
        // In a match every opponent fights every other one, not only the player.
        if (shooter::NpcBrain* brain = AIComponent.get()) brain->fightsBots = true;
        // The player's minimap shows an opponent while it fires: each one needs a marker.
        if (!gameObject().getComponent<minimap::MapMarker>()) gameObject().addComponent<minimap::MapMarker>();
    }
}

Transform* NPCAttack::leanTransform() const {
    GameObject* player = playerObj.get();
    return player ? shooter::findPlayerLean(player->transform()) : nullptr;
}

void NPCAttack::update() { burstControl(); }

void NPCAttack::lateUpdate() { muzzleFlashStep(); }

bool NPCAttack::targetValid() const {
    shooter::NpcBrain* brain = AIComponent.get();
    if (!brain) return false;
    if (shooter::NpcBrain* other = brain->targetBrain.get()) return other->isActiveAndEnabled();
    Transform* target = brain->target.get();
    if (!target) return false;
    GameObject* player = playerObj.get();
    return (player && target == &player->transform()) || target == leanTransform();
}

void NPCAttack::burstControl() {
    const double now = time().time;
    if (now > shootStartTime + fireRate) shooting = false;
    if (!doneShooting && shotsFired < burstShots + randShotsAmt && targetValid()) {
        Fire();
        if (!randBurstState) {
            randShotsAmt = world().random().range(0, randomShots);
            randBurstState = true;
        }
    } else {
        shotsFired = 0;
        doneShooting = true;
        randBurstState = false;
    }
    CheckMarker();
}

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
    doneShooting = false;
}

glm::vec3 NPCAttack::spread(glm::vec3 point) const {
    Random& random = world().random();
    const float x = random.range(-inaccuracy, inaccuracy);
    const float y = random.range(-inaccuracy, inaccuracy);
    const float z = random.range(-inaccuracy, inaccuracy);
    return point + glm::vec3(x, y, z);
}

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
    if (!brain) return;
    targetPos = aimPoint();
    rayOrigin = transform().position() + glm::vec3(0, brain->eyeHeight, 0);
    const float length = glm::distance(rayOrigin, targetPos);
    targetDir = length > 0 ? (targetPos - rayOrigin) / length : transform().forward();
    if (Transform* muzzle = muzzleFlashTransform.get())
        if (shooter::WeaponEffects* drawer = WeaponEffectsComponent.get())
            drawer->Tracer(targetDir, muzzle->position(), kTracerDistance, kSwimTracerDistance, false);

    hits.clear();
    if (auto* physics = world().service<PhysicsWorld>())
        hits = physics->raycastAll(rayOrigin, targetDir, length, static_cast<LayerMask>(brain->searchLayers),
                                   QueryTriggerInteraction::Ignore);  // volumes nobody sees stop no shot
    const RaycastHit* hit = shooter::firstHitPast(hits, transform());
    hitObject = hit != nullptr;
    if (hit) {
        if (Rigidbody* body = hit->rigidbody.get())
            body->addForceAtPosition(targetDir * force / (time().fixedDeltaTime * 100), hit->point);
        const int layer = hit->object->layer;
        if (layer != shooter::layers::PlayerBody && layer != shooter::layers::PlayerLean)
            if (shooter::WeaponEffects* drawer = WeaponEffectsComponent.get())
                drawer->Impact(hit->collider.get(), hit->point, true, isMeleeAttack, hit->normal);
        damageAmt = world().random().range(damage, 2 * damage);
        hurt(*hit);
    }
    playShotSound();
    mFlashState = true;
    ++shotsFired;
    setEnabled(true);
}

void NPCAttack::hurt(const RaycastHit& hit) const {
    GameObject& object = *hit.object;
    Transform& self = transform();
    switch (object.layer) {
        case shooter::layers::World:
            if (auto* fruit = object.getComponent<shooter::FallingFruitReceiver>()) fruit->ApplyDamage(damageAmt);
            if (auto* breakable = object.getComponent<shooter::BreakableReceiver>()) breakable->ApplyDamage(damageAmt);
            else if (auto* explosive = object.getComponent<shooter::ExplosiveReceiver>()) explosive->ApplyDamage(damageAmt);
            else if (auto* mine = object.getComponent<shooter::MineReceiver>()) mine->Detonate();
            break;
        case shooter::layers::PlayerBody:
        case shooter::layers::PlayerLean:
            if (auto* player = object.getComponent<shooter::PlayerDamageReceiver>())
                player->ApplyDamage(damageAmt, &self, isMeleeAttack);
            if (auto* lean = object.getComponent<shooter::LeanDamageReceiver>()) lean->ApplyDamage(damageAmt, &self);
            break;
        case shooter::layers::Characters: {
            shooter::CharacterHit shot;
            shot.amount = damageAmt;
            shot.attackerPosition = self.position();
            shot.attacker = &self;
            if (auto* character = object.getComponent<shooter::CharacterDamageReceiver>()) character->ApplyDamage(shot);
            if (auto* location = object.getComponent<shooter::LocationDamageReceiver>()) location->ApplyDamage(shot);
            break;
        }
        default: break;
    }
}

void NPCAttack::playShotSound() {
    AudioSource* source = aSource.get();
    if (!source) return;
    source->clip = firesnd;
    source->pitch = world().random().range(fireFxRandPitch, 1.0f);
    if (source->volume > 0) source->playOneShot(firesnd, kShotLoudness / source->volume);
}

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

void NPCAttack::CheckMarker() {
    if (GameConfiguration::gameMode != GameMode::BattleRoyale) return;
    auto* marker = gameObject().getComponent<minimap::MapMarker>();
    if (!marker) return;
    if (shooting) marker->Show();
    else marker->Hide();
}

}  // namespace quarn::game
