#pragma once
// What the autoplay bot knows, and only what a player could: its own view, health and weapon as
// the screen and HUD show them, the enemies in plain sight from its eyes, and the marks on the
// minimap (objectives, and enemies while they fire).
#include "engine/core/ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace quarn {
class GameObject;
class World;
}  // namespace quarn

namespace quarn::shooter {
class FPSPlayer;
class SmoothLook;
class Weapon;
class WeaponInventory;
}  // namespace quarn::shooter

namespace quarn::app::autoplay {

struct OwnView {
    GameObject* body = nullptr;
    shooter::FPSPlayer* player = nullptr;
    shooter::SmoothLook* look = nullptr;
    shooter::WeaponInventory* weapons = nullptr;
    glm::vec3 feet{0};
    glm::vec3 eye{0};
    glm::vec3 forward{0, 0, 1};
    float health = 1;  // the health bar, 0..1
    // The HUD's red edge: the flat direction the last hurt came from, and when (game time).
    glm::vec3 hurtFrom{0};
    double hurtAt = -1;
};

struct Sighting {
    Ref<GameObject> enemy;
    glm::vec3 aimPoint{0};  // its chest
    glm::vec3 headPoint{0};
    float distance = 0;
};

class BotView {
public:
    explicit BotView(World& world) : world_(world) {}

    std::optional<OwnView> own() const;
    // The living enemies whose chest or head the eyes see unobstructed inside the view, nearest first.
    std::vector<Sighting> enemiesInSight(const OwnView& view) const;
    // Red barrels and armour in sight that have not gone up: `carriesVehicle` tells a tank's own charge.
    struct Explosive {
        Sighting sighting;
        bool carriesVehicle = false;
    };
    std::vector<Explosive> explosivesInSight(const OwnView& view) const;
    // Where the minimap shows enemies (while they fire) and the objectives.
    std::vector<glm::vec3> enemyMarks() const;
    std::vector<glm::vec3> objectiveMarks() const;
    // Whether nothing solid stands between two points (a place to hide from someone's eyes).
    bool clearLine(glm::vec3 from, glm::vec3 to) const;
    // Whether a ray from the eyes, inside the view, meets this point of the object first.
    bool sees(const OwnView& view, const GameObject& enemy, glm::vec3 point) const;

private:

    World& world_;
};

}  // namespace quarn::app::autoplay
