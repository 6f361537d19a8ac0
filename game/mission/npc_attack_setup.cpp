/*
 * Builds the attack in stages on one character: a sound source, the attack component, the damage,
 * then the settings that differ by type. Dogs leave early with a single melee hit and no spread,
 * so the muzzle flash and rifle sound are set only for other types.
 */
#include "game/mission/npc_attack_setup.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/mission/muzzle_flash.h"
#include "engine/render/mesh_renderer.h"
#include "game/mission/npc_attack.h"
#include "game/state/difficulty_settings.h"

namespace quarn::game {

NPCAttack& armNpc(GameObject& npc, shooter::EnemyType type) {
    auto& voice = npc.addComponent<AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = 1;
    voice.minDistance = 4;
    auto& attack = npc.addComponent<NPCAttack>();
    attack.enemyType = type;
    // The fight's values when the game has set them, else a fresh difficulty row's.
    const shooter::EnemyStatsTable* tuned = shooter::EnemyTuning::in(npc.world());
    // The type is assigned before this call because the damage taken is that of the attack's own
    // kind.
    attack.applyTuning(tuned ? *tuned : DifficultySettings::difficulty{}.enemyStats());
    if (type == shooter::EnemyType::Dog) {
        attack.isMeleeAttack = true;
        attack.burstShots = 1;
        attack.inaccuracy = 0;
        return attack;
    }
    attack.muzzleFlash = &hangMuzzleFlash(npc.transform(), {0.25f, 1.35f, 0.7f});
    attack.burstShots = 3;
    attack.randomShots = 3;
    attack.firesnd = "shot_rifle";
    return attack;
}

}  // namespace quarn::game
