#include "kits/vehicle/fighter_driver.h"

#include "engine/anim/animator.h"
#include "engine/model/model_renderer.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "kits/shooter/damage/deliver_damage.h"
#include "kits/shooter/fighter/fighter_command.h"
#include "kits/shooter/npc/npc_brain.h"
#include "kits/shooter/npc/npc_manager.h"
#include "kits/shooter/npc/player_lookup.h"
#include "kits/vehicle/car.h"
#include "kits/vehicle/driver_hurt_relay.h"
#include "kits/vehicle/vehicle_damage.h"

#include <algorithm>
#include <cmath>

namespace quarn::vehicle {

namespace {

const bool registered = [] {
    reflectComponent<FighterDriver>("FighterDriver")
        .field("car", &FighterDriver::car)
        .field("route", &FighterDriver::route)
        .field("cruiseKmh", &FighterDriver::cruiseKmh)
        .field("cornerKmh", &FighterDriver::cornerKmh)
        .field("lookAhead", &FighterDriver::lookAhead)
        .field("fullLock", &FighterDriver::fullLock)
        .field("arriveMetres", &FighterDriver::arriveMetres)
        .field("enemyRange", &FighterDriver::enemyRange)
        .field("botRange", &FighterDriver::botRange)
        .field("bailBelow", &FighterDriver::bailBelow)
        .field("hurtShare", &FighterDriver::hurtShare)
        .field("stuckSeconds", &FighterDriver::stuckSeconds)
        .field("keepRouteWithin", &FighterDriver::keepRouteWithin);
    return true;
}();

constexpr float kWaypointReach = 7;      // metres: a route point this near is passed
constexpr float kSpeedGain = 0.1f;       // throttle per km/h off the wanted speed
constexpr float kCrawlKmh = 3;
constexpr float kLookInterval = 0.25f;   // seconds between two looks round for enemies
constexpr float kStoppedKmh = 4;         // slow enough to step out
constexpr float kDoorToMesh = 15;        // metres searched round the door for ground to walk on (a car
                                         // that ran off the road may stand on a slope too steep to walk)

glm::vec3 flat(glm::vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void FighterDriver::start() {
    if (Car* into = car.get(); into && !into->driven() && route.size() >= 2) getIn(*into);
}

void FighterDriver::onDisable() {
    if (seated_) getOut(DriverExit::None);
}

void FighterDriver::getIn(Car& into) {
    auto* command = gameObject().getComponent<shooter::FighterCommand>();
    if (!command) return;
    into.driver = command;
    seated_ = true;
    exit_ = DriverExit::None;
    leg_ = 1;
    if (const auto* brain = gameObject().getComponent<shooter::NpcBrain>()) ordersSeen_ = brain->ordersGiven();
    setOnFoot(false);
    auto& relay = into.gameObject().addComponent<DriverHurtRelay>();
    relay.driver = this;
    hurtRelay_ = &relay;
    rideAtSeat();
}

// Off the wheel: the car stands under its hand brake, the fighter steps out at the door and its
// brain takes over again, going where it was ordered (else to the route's end) or turning to whoever
// hurt it. A fighter killed at the wheel drops out at the door.
void FighterDriver::getOut(DriverExit why) {
    seated_ = false;
    exit_ = why;
    leaving_ = DriverExit::None;
    if (DriverHurtRelay* relay = hurtRelay_.get()) world().destroy(*relay);
    hurtRelay_.reset();
    Car* from = car.get();
    if (from && from->driver.get() == gameObject().getComponent<shooter::FighterCommand>()) from->driver.reset();
    if (from) {
        const Transform* door = from->exitPoint ? from->exitPoint.get() : &from->transform();
        transform().setPosition(walkableNear(door->position()));
        transform().setRotation(math::lookRotation(flat(from->transform().forward())));
    }
    setOnFoot(true);
    auto* brain = gameObject().getComponent<shooter::NpcBrain>();
    if (!brain || brain->dead() || !isActiveAndEnabled()) return;
    if (why == DriverExit::Hurt) brain->NoticeHurt(hurtFrom_);
    else if (why == DriverExit::EnemyNear) return;
    else if (const shooter::NpcBrain::Order& order = brain->order(); order.given) brain->GoTo(order.position, order.run);
    else if (!route.empty()) brain->GoTo(route.back(), true);
}

// A car stops where it stops: on a slope, against a wall, by the water. The fighter steps out onto
// the nearest ground its legs can walk, else its agent would find no mesh to stand on.
glm::vec3 FighterDriver::walkableNear(glm::vec3 door) const {
    const NavMesh* nav = world().service<NavMesh>();
    if (!nav || !nav->isBuilt()) return door;
    return nav->samplePosition(door, kDoorToMesh).value_or(door);
}

// Walking, thinking and being struck on foot, or none of them while seated: its colliders would
// shove the car it sits in, and the car passes on what strikes it instead.
void FighterDriver::setOnFoot(bool onFoot) {
    auto* brain = gameObject().getComponent<shooter::NpcBrain>();
    const bool alive = !brain || !brain->dead();
    for (Collider* collider : gameObject().getComponentsInChildren<Collider>(true)) collider->setEnabled(onFoot);
    if (auto* agent = gameObject().getComponent<NavMeshAgent>()) agent->setEnabled(onFoot && alive);
    if (brain) brain->setSeated(!onFoot);
    if (auto* command = gameObject().getComponent<shooter::FighterCommand>()) {
        command->throttle = 0;
        command->steering = 0;
        command->jumpHold = false;
    }
    if (auto* animator = gameObject().getComponent<Animator>(); animator && alive) animator->play(onFoot ? "idle" : "sit");
    stowWeapon(!onFoot);
}

// Both hands are on the wheel: the gun would stick out through the windscreen.
void FighterDriver::stowWeapon(bool stow) {
    if (!stow) {
        for (const Ref<GameObject>& carried : stowed_)
            if (GameObject* object = carried.get()) object->setActive(true);
        stowed_.clear();
        return;
    }
    const auto* look = gameObject().getComponent<ModelRenderer>();
    const Transform* hand = look ? look->socket("hand") : nullptr;
    if (!hand) return;
    for (Transform* carried : hand->children())
        if (carried->gameObject().activeSelf()) stowed_.emplace_back(carried->gameObject());
    for (const Ref<GameObject>& carried : stowed_) carried->setActive(false);
}

void FighterDriver::rideAtSeat() {
    const Car* in = car.get();
    if (!in) return;
    const Transform* seat = in->seat ? in->seat.get() : &in->transform();
    transform().setPosition(seat->position());
    transform().setRotation(seat->rotation());
}

void FighterDriver::hurtThroughCar(const shooter::DamageInfo& damage) {
    if (!seated_ || damage.amount <= 0) return;
    shooter::DamageInfo share = damage;
    share.amount = damage.amount * hurtShare;
    share.hitBody = nullptr;
    share.bodyForce = 0;
    hurt_ = true;
    hurtFrom_ = damage.source();
    shooter::deliverDamage(gameObject(), share);
}

void FighterDriver::fixedUpdate() {
    if (!seated_) return;
    Car* at = car.get();
    auto* command = gameObject().getComponent<shooter::FighterCommand>();
    if (const auto* brain = gameObject().getComponent<shooter::NpcBrain>(); brain && brain->dead()) {
        getOut(DriverExit::Killed);
        return;
    }
    followOrders();
    // A reason to leave holds until it is out: it stops first, unless the car is done for.
    if (!at || !command) leaving_ = DriverExit::Wrecked;
    else if (leaving_ == DriverExit::None || leaving_ == DriverExit::EnemyNear) leaving_ = std::max(leaving_, reasonToLeave(*at));
    if (leaving_ != DriverExit::None && (!at || leaving_ == DriverExit::Wrecked || at->speed() < kStoppedKmh)) {
        getOut(leaving_);
        return;
    }
    if (leaving_ != DriverExit::None) {
        command->throttle = -1;  // stop first, then step out
        command->steering = 0;
        command->jumpHold = true;
    } else {
        drive(*at, *command);
    }
    rideAtSeat();
}

void FighterDriver::lateUpdate() {
    if (seated_) rideAtSeat();
}

// An order for a place near where the route ends keeps the route (it walks the rest); one for a
// place elsewhere (the zone has closed in away from the road) drives the way there, or, with no way
// over the mesh, gets it out to walk.
void FighterDriver::followOrders() {
    const auto* brain = gameObject().getComponent<shooter::NpcBrain>();
    if (!brain || brain->ordersGiven() == ordersSeen_) return;
    ordersSeen_ = brain->ordersGiven();
    const shooter::NpcBrain::Order& order = brain->order();
    if (!order.given || route.empty()) return;
    if (glm::length(flat(route.back() - order.position)) > keepRouteWithin) headFor(order.position);
}

void FighterDriver::headFor(glm::vec3 place) {
    const glm::vec3 here = transform().position();
    const NavMesh* nav = world().service<NavMesh>();
    std::vector<glm::vec3> way = nav ? nav->findPath(here, place) : std::vector<glm::vec3>{};
    if (way.size() < 2) {
        if (leaving_ == DriverExit::None) leaving_ = DriverExit::NoWay;
        return;
    }
    way.front() = here;
    route = std::move(way);
    leg_ = 1;
    crawling_ = 0;
}

DriverExit FighterDriver::reasonToLeave(const Car& at) {
    if (const auto* damage = at.gameObject().getComponent<VehicleDamage>())
        if (damage->destroyed() || damage->hitPoints < damage->fullHitPoints() * bailBelow) return DriverExit::Wrecked;
    if (at.driver.get() != gameObject().getComponent<shooter::FighterCommand>()) return DriverExit::Wrecked;
    if (hurt_) return DriverExit::Hurt;
    const float dt = time().fixedDeltaTime;
    sinceLook_ += dt;
    if (sinceLook_ >= kLookInterval) {
        sinceLook_ = 0;
        if (enemyNear()) return DriverExit::EnemyNear;
    }
    const glm::vec3 here = transform().position();
    if (leg_ + 1 >= route.size() && glm::length(flat(route.back() - here)) < arriveMetres) return DriverExit::Arrived;
    const auto* command = gameObject().getComponent<shooter::FighterCommand>();
    crawling_ = command && command->throttle > 0.3f && at.speed() < kCrawlKmh ? crawling_ + dt : 0.0f;
    return crawling_ >= stuckSeconds ? DriverExit::Stuck : DriverExit::None;
}

// The player on foot counts as an enemy within enemyRange; in a match another live bot does only
// much closer (botRange), since a match starts with the bots of a place all standing round each other.
bool FighterDriver::enemyNear() const {
    const glm::vec3 here = transform().position();
    const auto near = [&](const Transform& other, float range) { return glm::distance(other.position(), here) < range; };
    if (const Transform* player = shooter::findPlayer(world()).body;
        player && player->gameObject().activeInHierarchy() && near(*player, enemyRange))
        return true;
    const auto* brain = gameObject().getComponent<shooter::NpcBrain>();
    const shooter::NpcManager* registry = brain && brain->fightsBots ? shooter::NpcManager::of(world()) : nullptr;
    if (!registry) return false;
    for (const shooter::NpcBrain* other : registry->brains())
        if (other != brain && !other->dead() && near(other->transform(), botRange)) return true;
    return false;
}

// The place on the route is carried forward as the car passes its points; the wheel turns towards
// a point a little further on, and the car slows for the bend it comes to and for the end.
void FighterDriver::drive(Car& at, shooter::FighterCommand& command) {
    const glm::vec3 here = transform().position();
    while (leg_ + 1 < route.size() && glm::length(flat(route[leg_] - here)) < kWaypointReach) ++leg_;
    const glm::vec3 aim = flat(pointAhead(here) - here);
    const float off = glm::length(aim) > 1e-3f ? math::signedAngle(flat(at.transform().forward()), aim, {0, 1, 0}) : 0.0f;
    command.steering = std::clamp(off / fullLock, -1.0f, 1.0f);
    const float toEnd = glm::length(flat(route.back() - here));
    float wanted = cruiseKmh + (cornerKmh - cruiseKmh) * bendAhead(here);
    wanted = std::min(wanted, std::max(cornerKmh * 0.6f, toEnd * 2.0f));
    if (std::abs(off) > 70) wanted = std::min(wanted, cornerKmh * 0.6f);
    command.throttle = std::clamp((wanted - at.signedSpeed()) * kSpeedGain, -1.0f, 1.0f);
    command.jumpHold = false;
}

glm::vec3 FighterDriver::pointAhead(glm::vec3 here) const {
    glm::vec3 from = here;
    float left = lookAhead;
    for (std::size_t i = leg_; i < route.size(); ++i) {
        const float length = glm::length(flat(route[i] - from));
        if (length >= left) return from + (route[i] - from) * (left / length);
        left -= length;
        from = route[i];
    }
    return route.back();
}

// 0 on a straight, 1 at a right-angle bend (or sharper) close ahead.
float FighterDriver::bendAhead(glm::vec3 here) const {
    if (leg_ + 1 >= route.size()) return 0;
    const glm::vec3 in = flat(route[leg_] - route[leg_ - 1]);
    const glm::vec3 out = flat(route[leg_ + 1] - route[leg_]);
    if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) return 0;
    const float turn = std::abs(math::signedAngle(in, out, {0, 1, 0}));
    const float distance = glm::length(flat(route[leg_] - here));
    const float closeness = math::clamp01(1.0f - (distance - kWaypointReach) / 25.0f);
    return math::clamp01(turn / 90.0f) * closeness;
}

}  // namespace quarn::vehicle
