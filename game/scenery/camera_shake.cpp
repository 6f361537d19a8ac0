/*
 * Adds two layers of noise to a remembered position. start has to run first: it records that
 * position and creates the four noise sources, which update then steps by the frame time.
 */
#include "game/scenery/camera_shake.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/reflection.h"

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<CameraShake>("CameraShake")
        .field("bigRadius", &CameraShake::bigRadius)
        .field("bigSpeed", &CameraShake::bigSpeed)
        .field("smallRadius", &CameraShake::smallRadius)
        .field("smallSpeed", &CameraShake::smallSpeed);
    return true;
}();

}  // namespace

void CameraShake::start() {
    myTransform = &transform();
    initPos = transform().position();
    Random& random = world().random();
    // Reordering these draws gives the sources other seeds and changes the sway of a seeded run.
    noiseBigX.emplace(random, bigSpeed);
    noiseBigY.emplace(random, bigSpeed);
    noiseSmallX.emplace(random, smallSpeed);
    noiseSmallY.emplace(random, smallSpeed);
}

void CameraShake::update() {
    Transform* moved = myTransform.get();
    // start fills the four sources together, so testing one speaks for all.
    if (!moved || !noiseBigX) return;
    const float dt = time().deltaTime;
    const float bigX = noiseBigX->next(dt);
    const float smallX = noiseSmallX->next(dt);
    const float bigY = noiseBigY->next(dt);
    const float smallY = noiseSmallY->next(dt);
    // Offsets are taken from initPos, not from the present position, so they cannot add up into a
    // drift.
    moved->setPosition(initPos + glm::vec3(smallX * smallRadius + bigX * bigRadius, smallY * smallRadius + bigY * bigRadius, 0));
}

}  // namespace quarn::game
