/*
 * Fills a road loop with traffic at start: each listed prefab is spawned on the road, facing along
 * it, and given a command record and a traffic driver that takes over from there.
 */
#include "kits/vehicle/traffic_manager.h"

#include "engine/core/math.h"
#include "engine/scene/prefab_library.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/spline/spline.h"
#include "kits/vehicle/car.h"
#include "kits/vehicle/traffic_driver.h"

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectComponent<TrafficManager>("TrafficManager")
        .field("road", &TrafficManager::road)
        .field("cars", &TrafficManager::cars)
        .field("cruiseKmh", &TrafficManager::cruiseKmh)
        .field("heightAboveRoad", &TrafficManager::heightAboveRoad);
    return true;
}();

}  // namespace

void TrafficManager::start() {
    spline::Spline* path = road.get();
    if (!path || cars.empty()) return;
    // Length and positions are read from the spline below, so it has to be initialised first.
    if (!path->isInitialized()) path->initialize();
    const float length = path->length();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // Divides by the number of cars, not one less, because the end of a loop is its start:
        // four cars on 200 metres stand at 0, 50, 100 and 150.
        const float metres = length * float(i) / float(cars.size());
        const float tf = path->distanceToTF(metres);
        const glm::vec3 at = path->positionAt(tf) + glm::vec3(0, heightAboveRoad, 0);
        const glm::vec3 along = path->tangentAt(tf);
        // The slope is dropped from the heading, so cars spawn level even on a hill.
        GameObject* car = PrefabLibrary::of(world()).spawn(cars[i], at, math::lookRotation(glm::vec3(along.x, 0, along.z)),
                                                             &transform());
        // A prefab that yields no object leaves its place on the road empty.
        if (!car) continue;
        auto& command = car->addComponent<shooter::FighterCommand>();
        if (auto* body = car->getComponent<Car>()) body->driver = &command;
        auto& driver = car->addComponent<TrafficDriver>();
        driver.road = path;
        driver.cruiseKmh = cruiseKmh;
        // The driver's search along the road only goes forward, so it begins at the spot where the
        // car was put.
        driver.distance = metres;
    }
}

}  // namespace quarn::vehicle
