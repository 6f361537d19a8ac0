#pragma once
// Sways an object round the world position it started at, in the world's x-y plane, with a slow
// wide layer of noise and a quick narrow one. It holds the object to that start: anything else that
// moves the object is overruled on the next frame, so it belongs on an object that otherwise holds still.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/scenery/noise.h"

#include <glm/glm.hpp>

#include <optional>

namespace quarn::game {

class CameraShake : public Component {
public:
    float bigRadius = 3;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2;
    Ref<Transform> myTransform;
    glm::vec3 initPos{0};

    void start() override;
    void update() override;

private:
    std::optional<Noise> noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;
};

}  // namespace quarn::game
