/*
 * Drives a traffic car along a road loop by writing into the command record its car reads.
 * Starting enters the car in the world's shared traffic list and destruction takes it out, and
 * through that list the cars notice each other. Each fixed step carries the road position forward,
 * steers at a point beyond it and sets the speed by the nearest obstacle in the lane.
 */
#include "kits/vehicle/traffic_driver.h"

#include "engine/core/math.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/spline/spline.h"
#include "kits/vehicle/car.h"
#include "kits/vehicle/player_seat.h"
#include "kits/vehicle/traffic.h"

#include <algorithm>
#include <cmath>

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectComponent<TrafficDriver>("TrafficDriver")
        .field("road", &TrafficDriver::road)
        .field("cruiseKmh", &TrafficDriver::cruiseKmh)
        .field("lookAhead", &TrafficDriver::lookAhead)
        .field("fullLock", &TrafficDriver::fullLock)
        .field("gapMetres", &TrafficDriver::gapMetres)
        .field("distance", &TrafficDriver::distance)
        .field("player", &TrafficDriver::player);
    return true;
}();

// Stands for an empty lane; at this gap the speed rule gives the full cruising speed.
constexpr float kClear = 1e6f;
constexpr float kLaneHalfWidth = 2.2f;
constexpr float kSpeedGain = 0.12f;  // throttle per km/h off the cruising speed

}  // namespace

void TrafficDriver::start() {
    Traffic& traffic = Traffic::of(world());
    // A player already set on the component is kept.
    if (!player && traffic.player) player = traffic.player();
    if (Car* car = gameObject().getComponent<Car>()) {
        traffic.cars.push_back(car);
        if (!car->driver) car->driver = gameObject().getComponent<shooter::FighterCommand>();
    }
}

void TrafficDriver::onDestroy() {
    auto& cars = Traffic::of(world()).cars;
    // References that have gone empty are swept out along with this car's own.
    std::erase_if(cars, [this](const Ref<Car>& c) { return !c || &c->gameObject() == &gameObject(); });
}

// The distance passed in is the limit as well as the result: it shrinks only for something nearer,
// so calling this for one thing after another leaves the nearest. With 12 metres found so far, a
// car 9 ahead and 1 aside makes it 9, while one 9 ahead and 3 aside changes nothing.
bool TrafficDriver::inLaneAhead(glm::vec3 at, float& metres) const {
    const glm::vec3 offset = at - transform().position();
    const float ahead = glm::dot(offset, transform().forward());
    const float aside = std::abs(glm::dot(offset, transform().right()));
    if (ahead <= 0 || aside > kLaneHalfWidth || ahead >= metres) return false;
    metres = ahead;
    return true;
}

float TrafficDriver::blockedAhead() const {
    float nearest = kClear;
    if (const Transform* body = player.get(); body && body->gameObject().activeInHierarchy()) inLaneAhead(body->position(), nearest);
    // A driving player's body is switched off and fails the check above, so the car it sits in is
    // looked at instead.
    if (const Car* driven = PlayerSeat::of(world()).car()) inLaneAhead(driven->transform().position(), nearest);
    for (const Ref<Car>& other : Traffic::of(world()).cars)
        if (const Car* c = other.get(); c && &c->gameObject() != &gameObject()) inLaneAhead(c->transform().position(), nearest);
    return nearest;
}

void TrafficDriver::fixedUpdate() {
    Car* car = gameObject().getComponent<Car>();
    auto* command = gameObject().getComponent<shooter::FighterCommand>();
    // Writes only while the car still listens to this object's own record; once another driver has
    // the car, or a wreck has cleared it, nothing is steered here.
    if (car && command && car->driver.get() == command) followRoad(*car, *command);
}

// The place on the road is carried forward past the car each step, so a loop is followed however it
// winds; the wheel turns towards a point a little further on.
void TrafficDriver::followRoad(Car& car, shooter::FighterCommand& command) {
    const spline::Spline* path = road.get();
    if (!path || !path->isInitialized() || path->length() <= 0) {
        command.throttle = 0;
        return;
    }
    const float length = path->length();
    const auto at = [&](float metres) { return path->positionAt(path->distanceToTF(std::fmod(metres, length))); };
    const glm::vec3 here = transform().position();
    // Moves on a metre at a time until the point is no longer behind the car. The limit of 40 ends
    // the search when no such point turns up, as it may with the car turned against the road.
    for (int i = 0; i < 40 && glm::dot(at(distance) - here, transform().forward()) < 0; ++i) distance += 1;
    distance = std::fmod(distance, length);
    const glm::vec3 aim = at(distance + lookAhead) - here;
    const float off = math::signedAngle(transform().forward(), glm::vec3(aim.x, 0, aim.z), {0, 1, 0});
    command.steering = std::clamp(off / fullLock, -1.0f, 1.0f);
    const float gap = blockedAhead();
    // With a gap setting of 14 and a cruise of 36 km/h, 21 metres or more gives 36, exactly 14
    // gives 18, and anything nearer gives 0.
    const float wanted = gap < gapMetres ? 0.0f : cruiseKmh * std::min(1.0f, (gap - gapMetres) / gapMetres + 0.5f);
    // The throttle is full from about 8.3 km/h too slow, and goes negative when the car is too
    // fast.
    command.throttle = std::clamp((wanted - car.signedSpeed()) * kSpeedGain, -1.0f, 1.0f);
    command.jumpHold = gap < gapMetres * 0.5f;
}

}  // namespace quarn::vehicle
