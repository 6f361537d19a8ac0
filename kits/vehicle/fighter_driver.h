#pragma once
// A computer fighter at the wheel. At start it gets into its car, which from then on reads this
// fighter's command record, and drives along its route of road points by writing throttle and
// steering into that record. It gets out to fight on foot when an enemy comes near, when it is hurt
// (a share of every hurt the car takes reaches it), when the car is wrecked or stuck, and at the
// route's end. While it drives its walking is off, its body rides at the seat (its gun put away) and its brain sits
// (still a fighter of the registry); an order the brain is given for a place far from the route's
// end turns the car onto the way there over the navigation mesh, or gets it out to walk there.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "kits/shooter/damage/damage_info.h"

#include <glm/glm.hpp>

#include <vector>

namespace quarn::shooter {
class FighterCommand;
}

namespace quarn::vehicle {

class Car;
class DriverHurtRelay;

// Why a driver left its car.
enum class DriverExit { None, Arrived, EnemyNear, Hurt, Wrecked, Stuck, Killed, NoWay };

class FighterDriver : public Component {
public:
    Ref<Car> car;
    std::vector<glm::vec3> route;  // points along the roads; the last one is where it is going
    float cruiseKmh = 45;
    float cornerKmh = 18;          // into a sharp bend
    float lookAhead = 9;           // metres along the route to the point steered at
    float fullLock = 30;           // degrees off that point that put the wheel at full lock
    float arriveMetres = 8;
    float enemyRange = 20;         // the player on foot this near gets it out to fight
    float botRange = 8;            // and another bot this near
    float bailBelow = 0.3f;        // share of the car's hit points below which it counts as wrecked
    float hurtShare = 0.5f;        // of every hurt the car takes, the share the driver takes
    float stuckSeconds = 4;        // at a crawl this long with the pedal down: stuck
    float keepRouteWithin = 30;    // an order for a place this near the route's end keeps the route

    bool driving() const { return seated_; }
    DriverExit exitReason() const { return exit_; }
    // The route point it steers towards.
    std::size_t leg() const { return leg_; }

    // The car passes this on for every hurt it takes while this fighter drives it.
    void hurtThroughCar(const shooter::DamageInfo& damage);

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void getIn(Car& into);
    void getOut(DriverExit why);
    void setOnFoot(bool onFoot);
    glm::vec3 walkableNear(glm::vec3 door) const;
    void stowWeapon(bool stow);
    void rideAtSeat();
    void drive(Car& at, shooter::FighterCommand& command);
    DriverExit reasonToLeave(const Car& at);
    bool enemyNear() const;
    glm::vec3 pointAhead(glm::vec3 here) const;
    void followOrders();
    void headFor(glm::vec3 place);
    float bendAhead(glm::vec3 here) const;

    bool seated_ = false;
    DriverExit exit_ = DriverExit::None;
    DriverExit leaving_ = DriverExit::None;  // the reason it is stopping for
    std::size_t leg_ = 1;
    float crawling_ = 0;       // seconds at a crawl with the pedal down
    float sinceLook_ = 0;      // seconds since it last looked round for enemies
    int ordersSeen_ = 0;       // the brain's orders it has acted on
    bool hurt_ = false;
    glm::vec3 hurtFrom_{0};
    Ref<DriverHurtRelay> hurtRelay_;  // the receiver on the car that passes its hurts on
    std::vector<Ref<GameObject>> stowed_;  // what its hand carried, put away while it drives
};

}  // namespace quarn::vehicle
