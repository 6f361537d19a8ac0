#include "game/driving/police_car_parking.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection.h"
#include "game/state/game_configuration.h"

#include <fmt/core.h>

namespace quarn::game {

namespace {

const bool registered = [] {
    reflectComponent<PoliceCarParking>("PoliceCarParking")
        .field("spotName", &PoliceCarParking::spotName)
        .field("heightAboveSpot", &PoliceCarParking::heightAboveSpot);
    return true;
}();

}  // namespace

void PoliceCarParking::start() {
    GameObject* spot = nullptr;
    if (GameConfiguration::gameMode == GameMode::Campaign)
        spot = world().findAnywhere(fmt::format("Level {:02d}/{}", GameConfiguration::CurrentLevel(), spotName));
    if (!spot) {
        gameObject().setActive(false);
        return;
    }
    spot_ = &spot->transform();
    transform().setPosition(spot->transform().position() + glm::vec3(0, heightAboveSpot, 0));
    transform().setRotation(spot->transform().rotation());
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->isKinematic = true;
}

// The level's root, ground and all, comes only when its briefing closes.
void PoliceCarParking::fixedUpdate() {
    const Transform* spot = spot_.get();
    if (released_ || !spot || !spot->gameObject().activeInHierarchy()) return;
    released_ = true;
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->isKinematic = false;
}

}  // namespace quarn::game
