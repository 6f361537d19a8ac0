#pragma once
// Plays an effect on its object while enabled: a looping one (a smoke trail, wind streaks) follows
// the object until the component is disabled; a one-shot plays once each time it is enabled.
#include "engine/core/component.h"
#include "engine/fx/effects.h"

#include <string>

namespace quarn {

class ParticleEmitter : public Component {
public:
    ParticleEmitter() = default;
    // A copy plays its own effect, not the original's.
    ParticleEmitter(const ParticleEmitter& other) : Component(other), effect(other.effect), offset(other.offset) {}

    std::string effect;      // a name known to the world's Effects
    glm::vec3 offset{0};     // in the object's frame

    void play();
    void stop();
    bool playing() const;

    void onEnable() override;
    void onDisable() override;

private:
    EffectHandle handle_;
};

}  // namespace quarn
