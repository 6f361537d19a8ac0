#pragma once
// The bot and the cars. On foot, a long way to go and a parked car in sight close by send it to the
// car's door, where it takes the context button's drive offer. At the wheel it follows the
// navigation mesh's path with the movement keys (W to go, S to brake and back up, A and D to steer),
// backs off and turns away when the car stops against something (and walks on when it keeps
// sticking), and near its destination brakes to a stop and gets out with the use key, as a player
// does. It never takes a drive offer it did not go for, nor a car again soon after getting out.
#include "engine/core/ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace quarn {
class GameObject;
class World;
}  // namespace quarn

namespace quarn::vehicle {
class Car;
}

namespace quarn::app::autoplay {

class BotHands;
class BotView;
struct OwnView;

class BotDriver {
public:
    BotDriver(World& world, const BotView& view, BotHands& hands) : world_(world), view_(view), hands_(hands) {}

    // Whether the player sits in a car (the view is the car's, the driving controls show).
    bool driving() const;
    // Where to walk for `goal`: a parked car's door when the way is long and a car stands near and in
    // sight (the drive is then wanted), else the goal itself.
    glm::vec3 wayTo(const OwnView& own, glm::vec3 goal, double now);
    // Whether the context button may be tapped: not while it offers a drive that was not wanted.
    bool mayTapContextButton() const;
    // At the wheel, every frame.
    void drive(double now);
    // Out of the car, every frame: the next drive starts afresh.
    void onFoot();
    // Once, after getting out short of it: where the drive was going, still to be walked to.
    std::optional<glm::vec3> takeRestOfTheWay();

private:
    enum class Phase { Cruise, BackOff, Leave };

    const vehicle::Car* parkedCarNear(const OwnView& own) const;
    bool plan(glm::vec3 from);
    std::optional<glm::vec3> aheadOnPath(glm::vec3 at);
    void steer(const vehicle::Car& car, glm::vec3 toward, float wantedKmh);
    // Degrees the point lies to the right of the car's heading (left: negative).
    float offCourse(const vehicle::Car& car, glm::vec3 toward) const;
    void watchForStall(const vehicle::Car& car, glm::vec3 toward, double now);
    void leave(const vehicle::Car& car, double now);

    World& world_;
    const BotView& view_;
    BotHands& hands_;

    std::optional<glm::vec3> destination_;  // set while a drive is wanted or under way
    std::optional<glm::vec3> walkOn_;       // the destination of the drive just left
    std::vector<glm::vec3> path_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::Cruise;
    double phaseEnds_ = 0;
    double drivingSince_ = -1;
    double slowSince_ = -1;
    double useKeyAt_ = -1;  // when the use key was pressed to get out of this car
    double leftAt_ = -1;    // ... and of the last one
    int stalls_ = 0;
};

}  // namespace quarn::app::autoplay
