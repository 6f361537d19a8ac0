#include "app/autoplay/bot_driving.h"

#include "app/autoplay/bot_aim.h"
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_view.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "game/hud/in_game_ui_manager.h"
#include "kits/vehicle/car.h"
#include "kits/vehicle/player_seat.h"
#include "kits/vehicle/vehicle_damage.h"

#include <cmath>

namespace quarn::app::autoplay {

namespace {

constexpr float kDriveBeyond = 60;     // metres to go before a car is worth walking to
constexpr float kCarNear = 20;         // how far off a car's door may be
constexpr float kGetOutNear = 45;      // stops this far from the destination and gets out
constexpr double kLongestDrive = 45;   // seconds; a drive that takes longer is given up on foot
constexpr float kCornerReach = 4.5f;   // a car passes a path's corner this close
constexpr float kSteerDeadband = 4;    // degrees off the way it lets the wheel be
constexpr float kCruiseKmh = 40;
constexpr float kStoppedKmh = 3;
constexpr double kStallSeconds = 2;    // throttle held this long at a standstill: stuck
constexpr double kBackOffSeconds = 1.5;
constexpr int kStallsBeforeWalking = 2;  // stuck this often, it goes the rest of the way on foot
constexpr double kLeaveRetry = 3;      // seconds before the use key is pressed again
constexpr double kRideAgainAfter = 30;  // seconds on foot after a drive before it takes a car again

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

glm::vec3 flatForward(const Transform& t) {
    glm::vec3 f = t.forward();
    f.y = 0;
    return glm::length(f) > 1e-3f ? glm::normalize(f) : glm::vec3(0, 0, 1);
}

// The car's door: its entry volume's object.
const GameObject* doorOf(const vehicle::Car& car) {
    const Transform* door = car.transform().find("Door");
    return door && door->gameObject().activeInHierarchy() ? &door->gameObject() : nullptr;
}

// A burning car smokes from its bonnet first; the driver gets out then.
bool smoking(const vehicle::Car& car) {
    const Transform* smoke = car.transform().find("Smoke");
    const auto* damage = car.gameObject().getComponent<vehicle::VehicleDamage>();
    return (smoke && smoke->gameObject().activeSelf()) || (damage && damage->destroyed());
}

}  // namespace

bool BotDriver::driving() const { return vehicle::PlayerSeat::of(world_).car() != nullptr; }

bool BotDriver::mayTapContextButton() const {
    const game::InGameUiManager* hud = game::InGameUiManager::Instance.get();
    return destination_ || !hud || !hud->showsButton(game::MpButtonType::DriveCar);
}

// A car nobody sits in, standing still, unburnt, its door near and nothing between it and the eyes
// (this close, a glance round finds it).
const vehicle::Car* BotDriver::parkedCarNear(const OwnView& own) const {
    const vehicle::Car* nearest = nullptr;
    float nearestDistance = kCarNear;
    for (const vehicle::Car* car : world_.findObjectsOfType<vehicle::Car>()) {
        const GameObject* door = doorOf(*car);
        if (!door || car->driven() || car->speed() > 1 || smoking(*car)) continue;
        const float distance = flatDistance(own.feet, door->transform().position());
        if (distance >= nearestDistance) continue;
        if (!view_.clearLine(own.eye, car->transform().position() + glm::vec3(0, 1.2f, 0))) continue;
        nearest = car;
        nearestDistance = distance;
    }
    return nearest;
}

glm::vec3 BotDriver::wayTo(const OwnView& own, glm::vec3 goal, double now) {
    destination_.reset();
    const bool leftLately = leftAt_ >= 0 && now >= leftAt_ && now - leftAt_ < kRideAgainAfter;
    if (flatDistance(own.feet, goal) < kDriveBeyond || leftLately) return goal;
    const vehicle::Car* car = parkedCarNear(own);
    if (!car) return goal;
    const glm::vec3 door = doorOf(*car)->transform().position();
    if (flatDistance(door, goal) > flatDistance(own.feet, goal)) return goal;  // the car stands the wrong way off
    destination_ = goal;
    return door;
}

std::optional<glm::vec3> BotDriver::takeRestOfTheWay() {
    auto rest = walkOn_;
    walkOn_.reset();
    return rest;
}

void BotDriver::onFoot() {
    phase_ = Phase::Cruise;
    drivingSince_ = -1;
    slowSince_ = -1;
    useKeyAt_ = -1;
    stalls_ = 0;
    path_.clear();
}

void BotDriver::drive(double now) {
    const vehicle::Car* car = vehicle::PlayerSeat::of(world_).car();
    if (!car) return;
    if (drivingSince_ < 0) {
        hands_.release();
        drivingSince_ = now;
    }
    const glm::vec3 at = car->transform().position();
    const bool arrived = !destination_ || flatDistance(at, *destination_) < kGetOutNear;
    const bool givenUp = now - drivingSince_ > kLongestDrive || stalls_ >= kStallsBeforeWalking || smoking(*car);
    if (phase_ != Phase::Leave && (arrived || givenUp)) phase_ = Phase::Leave;
    if (phase_ == Phase::BackOff && now >= phaseEnds_) {
        phase_ = Phase::Cruise;
        path_.clear();
    }
    if (phase_ == Phase::Cruise && path_.empty() && !plan(at)) phase_ = Phase::Leave;
    const auto ahead = phase_ == Phase::Cruise ? aheadOnPath(at) : std::nullopt;
    if (phase_ == Phase::Cruise && !ahead) phase_ = Phase::Leave;
    switch (phase_) {
        case Phase::Leave: return leave(*car, now);
        case Phase::BackOff: return;  // the keys stay as they were set when it stalled
        case Phase::Cruise: break;
    }
    const float left = flatDistance(at, *destination_) - kGetOutNear;
    steer(*car, *ahead, std::min(kCruiseKmh, 8 + left));
    watchForStall(*car, *ahead, now);
}

bool BotDriver::plan(glm::vec3 from) {
    const NavMesh* mesh = world_.service<NavMesh>();
    if (!mesh || !mesh->isBuilt() || !destination_) return false;
    const auto start = mesh->samplePosition(from, 4);
    const auto end = mesh->samplePosition(*destination_, 8);
    path_ = start && end ? mesh->findPath(*start, *end) : std::vector<glm::vec3>{};
    next_ = 0;
    return !path_.empty();
}

std::optional<glm::vec3> BotDriver::aheadOnPath(glm::vec3 at) {
    while (next_ < path_.size() && flatDistance(at, path_[next_]) < kCornerReach) ++next_;
    if (next_ >= path_.size()) return std::nullopt;
    return path_[next_];
}

// The wheel toward the point, the throttle up to the speed wanted, slower the sharper the turn.
void BotDriver::steer(const vehicle::Car& car, glm::vec3 toward, float wantedKmh) {
    const float off = offCourse(car, toward);
    hands_.hold("D", off > kSteerDeadband);
    hands_.hold("A", off < -kSteerDeadband);
    const float turn = std::abs(off);
    const float wanted = turn > 50 ? 10 : turn > 25 ? std::min(wantedKmh, 20.0f) : wantedKmh;
    const float speed = car.signedSpeed();
    hands_.hold("W", speed < wanted);
    hands_.hold("S", speed > wanted + 10);
}

float BotDriver::offCourse(const vehicle::Car& car, glm::vec3 toward) const {
    glm::vec3 to = toward - car.transform().position();
    to.y = 0;
    return wrapDegrees(yawOf(to) - yawOf(flatForward(car.transform())));
}

// Throttle held and the car not moving: it backs up with the wheel the other way, then tries again.
void BotDriver::watchForStall(const vehicle::Car& car, glm::vec3 toward, double now) {
    if (car.speed() > kStoppedKmh) {
        slowSince_ = -1;
        return;
    }
    if (slowSince_ < 0) slowSince_ = now;
    if (now - slowSince_ < kStallSeconds) return;
    slowSince_ = -1;
    ++stalls_;
    phase_ = Phase::BackOff;
    phaseEnds_ = now + kBackOffSeconds;
    const bool wayIsRight = offCourse(car, toward) > 0;
    hands_.hold("W", false);
    hands_.hold("S", true);
    hands_.hold("A", wayIsRight);
    hands_.hold("D", !wayIsRight);
}

// Brakes to a stop (S forwards, W backwards), then presses the use key once to get out.
void BotDriver::leave(const vehicle::Car& car, double now) {
    const float speed = car.signedSpeed();
    hands_.hold("A", false);
    hands_.hold("D", false);
    hands_.hold("S", speed > kStoppedKmh);
    hands_.hold("W", speed < -kStoppedKmh);
    if (std::abs(speed) > kStoppedKmh || (useKeyAt_ >= 0 && now - useKeyAt_ < kLeaveRetry)) return;
    useKeyAt_ = leftAt_ = now;
    if (destination_) walkOn_ = destination_;
    destination_.reset();
    hands_.tap("F");
}

}  // namespace quarn::app::autoplay
