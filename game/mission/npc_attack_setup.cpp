/*
 * Adds a 3D voice and an attack component to a character, then sets them by enemy type. Damage is
 * applied first; a dog then returns early with its bite setup, while others go on to get a muzzle
 * flash, a burst and a rifle sound.
 */
#include "game/mission/npc_attack_setup.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/mission/npc_attack.h"

namespace quarn::game {

namespace {

MeshRenderer& addMuzzleFlash(GameObject& npc) {
    // Created inactive and switched on at the end, so the renderer is fully set before the object
    // comes alive.
    GameObject& flash = npc.world().createObject("MuzzleFlash", &npc.transform(), false);
    flash.transform().setLocalPosition({0.25f, 1.35f, 0.7f});
    flash.transform().setLocalScale(glm::vec3(0.15f));
    auto& renderer = flash.addComponent<MeshRenderer>();
    renderer.mesh = "sphere";
    renderer.color = {1, 0.8f, 0.3f, 1};
    renderer.blend = Blend::Additive;
    renderer.unlit = true;
    // Hidden at first: the object is active but its renderer stays off until a shot shows it.
    renderer.setEnabled(false);
    flash.setActive(true);
    return renderer;
}

}  // namespace

NPCAttack& armNpc(GameObject& npc, shooter::EnemyType type) {
    auto& voice = npc.addComponent<AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = 1;
    voice.minDistance = 4;
    auto& attack = npc.addComponent<NPCAttack>();
    attack.enemyType = type;
    // The fight's values when the game has set them, else a fresh difficulty row's.
    const shooter::EnemyStats* tuned = shooter::EnemyTuning::in(npc.world());
    // Must follow the enemyType assignment, since the damage taken depends on the kind.
    attack.applyTuning(tuned ? *tuned : shooter::EnemyStats{});
    if (type == shooter::EnemyType::Dog) {
        attack.isMeleeAttack = true;
        attack.burstShots = 1;
        attack.inaccuracy = 0;
        return attack;
    }
    attack.muzzleFlash = &addMuzzleFlash(npc);
    attack.burstShots = 3;
    attack.randomShots = 3;
    attack.firesnd = "shot_rifle";
    return attack;
}

}  // namespace quarn::game
