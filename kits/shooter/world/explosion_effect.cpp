/*
 * Spawns an optional effect and plays an optional sound from a temporary object that destroys
 * itself after three seconds.
 */
#include "kits/shooter/world/explosion_effect.h"

#include "engine/audio/audio_source.h"
#include "kits/shooter/weapons/effect_spawn.h"

namespace quarn::shooter {

namespace {
constexpr double kEffectLife = 3;
}

void spawnExplosionEffect(World& world, glm::vec3 where, const std::string& effect, const std::string& sound) {
    if (!effect.empty()) spawnEffect(world, effect, where, {0, 1, 0});
    if (sound.empty()) return;
    // Created inactive so that the clip and distances are set before the source is enabled.
    GameObject& noise = world.createObject("Explosion", nullptr, false);
    noise.transform().setPosition(where);
    auto& source = noise.addComponent<AudioSource>();
    source.clip = sound;
    source.spatialBlend = 1;
    source.minDistance = 5;
    noise.setActive(true);
    source.invoke("expire", kEffectLife, [&world, &noise] { world.destroy(noise); });
}

}  // namespace quarn::shooter
