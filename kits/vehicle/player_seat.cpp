/*
 * Moves the player between walking and driving. Seating gives the car the body's command record,
 * switches the body off and points the chase camera at the car; unseating undoes this and sets the
 * body down at a free spot. The stored car and body are the state that doors, wrecks and the
 * driver figure go by, and a second car is refused until the first has been left.
 */
#include "kits/vehicle/player_seat.h"

#include "engine/physics/physics_world.h"
#include "kits/shooter/camera/camera_control.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/layers_and_tags.h"
#include "kits/shooter/player/fps_movement.h"
#include "kits/vehicle/car.h"
#include "kits/vehicle/chase_camera.h"

namespace quarn::vehicle {

namespace {

// Room a standing player needs at a door: a sphere this wide around the hips.
constexpr float kStandingRoom = 0.45f;
constexpr float kHipHeight = 0.9f;

}  // namespace

PlayerSeat& PlayerSeat::of(World& world) {
    if (auto* existing = world.service<PlayerSeat>()) return *existing;
    return world.addService<PlayerSeat>(world);
}

bool PlayerSeat::seat(Car& car) {
    // A body that is still remembered is used before the main camera is asked for one.
    GameObject* body = player_.get() ? player_.get() : shooter::CameraControl::mainPlayer(*world_);
    if (!body || car_.get()) return false;
    car.driver = body->getComponent<shooter::FighterCommand>();
    car_ = &car;
    player_ = body;
    body->setActive(false);
    if (ChaseCamera* camera = world_->findObjectOfType<ChaseCamera>(true)) camera->follow(car);
    return true;
}

// The driver's door first, then the other side, then the roof: a car parked against a wall still
// lets its driver out.
glm::vec3 PlayerSeat::freeExit(const Car& car) const {
    const Transform& at = car.transform();
    const glm::vec3 door = car.exitPoint ? car.exitPoint->position() : at.transformPoint({-2.0f, 0.1f, 0});
    // Taken into the car's own space so that the door can be mirrored whichever way the car faces:
    // a door at (-2, 0.1, 0) gives (2, 0.1, 0) on the other side.
    const glm::vec3 local = at.inverseTransformPoint(door);
    const glm::vec3 candidates[] = {door, at.transformPoint({-local.x, local.y, local.z}),
                                    at.position() + glm::vec3(0, 2.2f, 0)};
    const PhysicsWorld* physics = world_->service<PhysicsWorld>();
    for (const glm::vec3& feet : candidates) {
        if (!physics) return feet;
        // The sphere reaches from 0.45 to 1.35 metres above the feet, so the ground at the door
        // does not count as an obstacle. Triggers and other layers are left out.
        const auto blocking = physics->overlapSphere(feet + glm::vec3(0, kHipHeight, 0), kStandingRoom,
                                                     layerBit(shooter::layers::World), QueryTriggerInteraction::Ignore);
        if (blocking.empty()) return feet;
    }
    // With all three places blocked the roof is used anyway, so the caller gets a place in every
    // case.
    return candidates[2];
}

void PlayerSeat::unseat() {
    Car* car = car_.get();
    GameObject* body = player_.get();
    if (car) car->driver.reset();
    if (ChaseCamera* camera = world_->findObjectOfType<ChaseCamera>(true)) camera->stop();
    if (body && car) {
        const glm::vec3 feet = freeExit(*car);
        body->transform().setPosition(feet);
        body->setActive(true);
        if (auto* legs = body->getComponent<shooter::FPSMovement>()) legs->teleport(feet);
    } else if (body) {
        body->setActive(true);
    }
    car_.reset();
    player_.reset();
}

}  // namespace quarn::vehicle
