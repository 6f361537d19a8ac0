/*
 * Ties an effect's life to the component's: enabling attaches it to the object's transform,
 * disabling stops its emission, and handle_ remembers which one is playing.
 */
#include "engine/fx/particle_emitter.h"

#include "engine/scene/reflection.h"

namespace quarn {

namespace {
const bool registered = [] {
    reflectComponent<ParticleEmitter>("ParticleEmitter")
        .field("effect", &ParticleEmitter::effect)
        .field("offset", &ParticleEmitter::offset)
        .method("Play", &ParticleEmitter::play)
        .method("Stop", &ParticleEmitter::stop);
    return true;
}();
}  // namespace

void ParticleEmitter::play() {
    // Without this, replaying would lose the handle of a looping effect, which would then emit on
    // with nothing to stop it.
    stop();
    handle_ = Effects::of(world()).attach(effect, transform(), offset);
}

void ParticleEmitter::stop() {
    // Looks the service up without creating it, since nothing can be playing if it does not exist.
    if (auto* effects = world().service<Effects>()) effects->stop(handle_);
    handle_ = {};
}

bool ParticleEmitter::playing() const {
    const auto* effects = const_cast<ParticleEmitter*>(this)->world().service<Effects>();
    return effects && effects->playing(handle_);
}

void ParticleEmitter::onEnable() { play(); }

void ParticleEmitter::onDisable() { stop(); }

}  // namespace quarn
