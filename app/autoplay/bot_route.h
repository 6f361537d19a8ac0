#pragma once
// A walk on the navigation mesh to one goal: the path's corners, the next one to reach, and whether
// the walk has stalled (the body stopped gaining ground, so the bot should try another way).
#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace quarn {
class World;
}

namespace quarn::app::autoplay {

class BotRoute {
public:
    // Plans from `from` to the mesh's point nearest `goal`; false when no path joins them.
    bool plan(World& world, glm::vec3 from, glm::vec3 goal, double now);
    void clear() { corners_.clear(); }
    bool active() const { return !corners_.empty(); }
    glm::vec3 goal() const { return goal_; }
    // The corner to walk toward from here, after passing those already reached; nothing at the end.
    std::optional<glm::vec3> next(glm::vec3 at, double now);
    bool stalled() const { return stalled_; }

private:
    std::vector<glm::vec3> corners_;
    std::size_t index_ = 0;
    glm::vec3 goal_{0};
    glm::vec3 progressFrom_{0};
    double progressSince_ = 0;
    bool stalled_ = false;
};

}  // namespace quarn::app::autoplay
