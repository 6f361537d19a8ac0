#include "kits/shooter/world/explosion_effect.h"

#include "engine/audio/audio_source.h"

namespace quarn::shooter {

namespace {
constexpr double kEffectLife = 3;
}

void spawnExplosionEffect(World& world, glm::vec3 where, const std::string& sound) {
    if (sound.empty()) return;
    GameObject& effect = world.createObject("Explosion", nullptr, false);
    effect.transform().setPosition(where);
    auto& source = effect.addComponent<AudioSource>();
    source.clip = sound;
    source.spatialBlend = 1;
    source.minDistance = 5;
    effect.setActive(true);
    source.invoke("expire", kEffectLife, [&world, &effect] { world.destroy(effect); });
}

}  // namespace quarn::shooter
