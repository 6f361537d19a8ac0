/*
 * Moves the waiting child car onto the level's marker once, then leaves it alone. The marker is
 * looked up in start, and fixedUpdate polls it until it is active in the hierarchy.
 */
#include "game/driving/police_car_parking.h"

#include "engine/core/world.h"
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

GameObject* PoliceCarParking::car() const {
    return transform().childCount() > 0 ? &transform().child(0).gameObject() : nullptr;
}

void PoliceCarParking::start() {
    GameObject* spot = nullptr;
    // Level 3 with the default name gives "Level 03/Police Car Spot". In other modes spot_ stays
    // empty and fixedUpdate returns early.
    if (GameConfiguration::gameMode == GameMode::Campaign)
        spot = world().findAnywhere(fmt::format("Level {:02d}/{}", GameConfiguration::CurrentLevel(), spotName));
    if (spot) spot_ = &spot->transform();
}

// The level's root, ground and all, comes only when its briefing closes.
void PoliceCarParking::fixedUpdate() {
    const Transform* spot = spot_.get();
    GameObject* parked = car();
    if (released_ || !spot || !parked || !spot->gameObject().activeInHierarchy()) return;
    // Without this flag the car would be pulled back to its spot on every physics step.
    released_ = true;
    parked->transform().setPosition(spot->position() + glm::vec3(0, heightAboveSpot, 0));
    parked->transform().setRotation(spot->rotation());
    parked->setActive(true);
}

}  // namespace quarn::game
